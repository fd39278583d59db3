/*
 * Records engine callbacks as text so that tests can compare their order. Callbacks pass through
 * one private method that adds the label and may drop updates; probes given the same log
 * interleave their entries in call order.
 */
#pragma once
#include <string>
#include <vector>

#include "host/Collider.h"
#include "host/Component.h"

// A component that writes every callback it receives, tagged with its label, into a shared log.
class Probe : public host::Component {
  public:
    Probe(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnTriggerEnter(host::Collider& other) override {
        Note("Enter " + other.gameObject().name);
    }
    void OnTriggerExit(host::Collider& other) override { Note("Exit " + other.gameObject().name); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "FocusLost"); }

    // Silences Update and LateUpdate only, for tests where frames would bury the other entries.
    bool quietUpdates = false;

  protected:
    // Lets a subclass add entries of its own; these bypass the quietUpdates filter.
    std::vector<std::string>& log() { return log_; }
    const std::string& label() const { return label_; }

  private:
    // Label "a" and callback "Awake" give the entry "a.Awake".
    void Note(const std::string& what) {
        if (quietUpdates && (what == "Update" || what == "LateUpdate"))
            return;
        log_.push_back(label_ + "." + what);
    }
    std::vector<std::string>& log_;
    std::string label_;
};
