#pragma once
#include "host/Component.h"
#include "host/Event.h"

// Base of the seven stat components: each listens to the item manager's announcement while it
// is enabled and answers with its item's stat. The subscription also ends with the component,
// because the announcement outlives every engine that a process runs.
class ItemStatComponent : public host::Component {
  public:
    ~ItemStatComponent() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    // Reads the item's level from the manager, maps it through the item's table and hands the
    // stat back to the manager.
    virtual void SetItemStats() = 0;

    // The column of a four-column level table: 1, 2, 3, and anything else.
    static int Column(int level) { return level >= 1 && level <= 3 ? level - 1 : 3; }

  private:
    void StopListening();
    host::Event<>::Id subscription_ = 0;
};
