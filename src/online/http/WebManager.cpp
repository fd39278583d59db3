/*
 * Keeps one component alive across scenes and reads query parameters out of a URL. Start() claims
 * the static instance or destroys the duplicate's object, and OnDestroy() releases the claim. The
 * lookups on the stored address go through static text functions that need no instance.
 */
#include "online/http/WebManager.h"

#include "host/Engine.h"
#include "host/GameObject.h"

WebManager* WebManager::instance = nullptr;

void WebManager::Start() {
    if (instance == nullptr) {
        instance = this;
        engine().DontDestroyOnLoad(gameObject());
    } else if (instance != this) {
        engine().Destroy(gameObject());
    }
}

void WebManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (instance == this) {
        instance = nullptr;
    }
}

std::string WebManager::GetParamList() const {
    return ParamList(applicationURL);
}

std::string WebManager::GetURLParam(const std::string& param) const {
    return URLParam(applicationURL, param);
}

std::string WebManager::ParamList(const std::string& url) {
    auto question = url.find('?');
    if (question == std::string::npos) {
        return "";
    }
    // A second "?" ends the list: "a?x=1?y=2" gives "x=1".
    auto next = url.find('?', question + 1);
    return url.substr(question + 1,
                      next == std::string::npos ? std::string::npos : next - question - 1);
}

std::string WebManager::URLParam(const std::string& url, const std::string& param) {
    std::string list = ParamList(url);
    std::size_t start = 0;
    while (start <= list.size()) {
        auto end = list.find('&', start);
        std::string piece =
            list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto equals = piece.find('=');
        // Without "=", `equals` is npos and substr takes the whole piece, so a bare name still
        // matches and gives an empty value.
        if (piece.substr(0, equals) == param) {
            if (equals == std::string::npos) {
                return "";
            }
            // The value stops at a second "=": "x=1=2" gives "1". Percent escapes are returned
            // undecoded.
            auto second = piece.find('=', equals + 1);
            return piece.substr(
                equals + 1, second == std::string::npos ? std::string::npos : second - equals - 1);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return "";
}
