#pragma once

#include <string>

#include "host/Component.h"

// Reads parameters from the query of the address the application was opened with; outside a
// web page that address is empty and every lookup gives the empty text.
class WebManager : public host::Component {
  public:
    static WebManager* instance;

    // A setting: the application's own address, filled by the platform inside a browser.
    std::string applicationURL;

    void Start() override;
    void OnDestroy() override;

    // The text between the first "?" and the next "?" (or the end); empty without a "?".
    std::string GetParamList() const;
    // The value of the first "&" piece whose name equals `param` exactly; empty when none.
    std::string GetURLParam(const std::string& param) const;

    static std::string ParamList(const std::string& url);
    static std::string URLParam(const std::string& url, const std::string& param);
};
