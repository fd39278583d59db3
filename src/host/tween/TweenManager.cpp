/*
 * Builds tweens, keeps them alive while they run and feeds them time. Add puts a new core in
 * added_; the next Update moves it to running_, advances it and finally drops what has finished. A
 * tween taken over by a sequence may stay in these lists until that cleanup, so the walks skip
 * inSequence cores and reach them through their sequence instead. Killing only changes a core's
 * state; removal is left to Update, which keeps positions in running_ stable while callbacks run.
 */
#include "host/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "host/tween/PathCore.h"
#include "host/tween/SequenceCore.h"
#include "host/tween/ShakeCore.h"
#include "host/tween/ValueTweenCore.h"

namespace host {

namespace {

// The root counts as within itself, and a null object is within nothing.
bool IsWithin(const GameObject* object, const GameObject& root) {
    for (; object; object = object->Parent()) {
        if (object == &root)
            return true;
    }
    return false;
}

void VisitTree(TweenCore& core, const std::function<void(TweenCore&)>& visit) {
    visit(core);
    core.ForEachChild([&](TweenCore& child) { VisitTree(child, visit); });
}

}  // namespace

TweenManager::~TweenManager() {
    // Handles may outlive the manager. Releasing ends their tweens and drops callbacks whose
    // captures could otherwise keep a core alive in a cycle.
    for (auto* list : {&running_, &added_}) {
        for (const auto& core : *list)
            core->Release();
    }
}

ValueTween<float> TweenManager::Float(std::function<float()> getter,
                                      std::function<void(float)> setter) {
    return ValueTween<float>(
        Add(std::make_shared<ValueTweenCore<float>>(std::move(getter), std::move(setter))));
}

ValueTween<glm::vec2> TweenManager::Vector2(std::function<glm::vec2()> getter,
                                            std::function<void(glm::vec2)> setter) {
    return ValueTween<glm::vec2>(
        Add(std::make_shared<ValueTweenCore<glm::vec2>>(std::move(getter), std::move(setter))));
}

ValueTween<glm::vec3> TweenManager::Vector3(std::function<glm::vec3()> getter,
                                            std::function<void(glm::vec3)> setter) {
    return ValueTween<glm::vec3>(
        Add(std::make_shared<ValueTweenCore<glm::vec3>>(std::move(getter), std::move(setter))));
}

ValueTween<float> TweenManager::Alpha(std::function<glm::vec4()> getter,
                                      std::function<void(glm::vec4)> setter) {
    auto readAlpha = [getter] { return getter().a; };
    auto writeAlpha = [getter, setter = std::move(setter)](float alpha) {
        // Read again at every write, so a change made to red, green or blue during the fade is not
        // overwritten with old values.
        glm::vec4 colour = getter();
        colour.a = alpha;
        setter(colour);
    };
    return Float(std::move(readAlpha), std::move(writeAlpha));
}

ValueTween<glm::vec3> TweenManager::Move(Transform& transform) {
    Transform* t = &transform;
    // The lambdas hold a bare pointer, so the Owner call below matters: once the object is gone
    // the tween is inactive and Step returns before reaching the setter.
    return Vector3([t] { return t->Position(); }, [t](glm::vec3 p) { t->SetPosition(p); })
        .Owner(transform.gameObject());
}

ValueTween<glm::vec3> TweenManager::MoveLocal(Transform& transform) {
    Transform* t = &transform;
    return Vector3([t] { return t->localPosition; }, [t](glm::vec3 p) { t->localPosition = p; })
        .Owner(transform.gameObject());
}

ValueTween<glm::vec3> TweenManager::Scale(Transform& transform) {
    Transform* t = &transform;
    return Vector3([t] { return t->localScale; }, [t](glm::vec3 s) { t->localScale = s; })
        .Owner(transform.gameObject());
}

PathTween TweenManager::Path(Transform& transform, std::vector<glm::vec3> points) {
    auto core = Add(std::make_shared<PathCore>(transform, std::move(points)));
    core->SetOwner(transform.gameObject());
    return PathTween(std::move(core));
}

ShakeTween TweenManager::ShakePosition(Transform& transform, float seconds,
                                       ShakeSettings settings) {
    auto core = Add(std::make_shared<ShakeCore>(transform, settings, random_));
    core->decorative = true;
    core->durationSeconds = seconds;
    core->SetOwner(transform.gameObject());
    return ShakeTween(std::move(core));
}

Sequence TweenManager::CreateSequence() {
    return Sequence(Add(std::make_shared<SequenceCore>()));
}

void TweenManager::Update(float gameDeltaSeconds, float realDeltaSeconds) {
    if (updating_)
        return;  // a callback cannot run the clock re-entrantly
    updating_ = true;
    // Only tweens waiting at this moment take part. Later ones collect in added_, so running_ does
    // not reallocate under the references taken in the loops below.
    running_.insert(running_.end(), std::make_move_iterator(added_.begin()),
                    std::make_move_iterator(added_.end()));
    added_.clear();
    // Indices, not iterators: callbacks may create tweens (they go to added_) or kill any.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& core = *running_[i];
        // Tested at each visit, because an earlier callback in this pass may have handed the tween
        // to a sequence, which would then advance it a second time.
        if (!core.realTime && !core.inSequence)
            core.Advance(gameDeltaSeconds);
    }
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& core = *running_[i];
        if (core.realTime && !core.inSequence)
            core.Advance(realDeltaSeconds);
    }
    DropFinished();
    updating_ = false;
}

void TweenManager::DropFinished() {
    std::erase_if(running_, [](const std::shared_ptr<TweenCore>& core) {
        if (core->inSequence)
            return true;  // its sequence holds it now
        if (core->IsActive())
            return false;
        // A handle may still hold the core after it leaves the list, so its callbacks and their
        // captures are let go here.
        core->Release();
        return true;
    });
}

void TweenManager::ForEachTween(const std::function<void(TweenCore&)>& visit) {
    for (auto* list : {&running_, &added_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            TweenCore& core = *(*list)[i];
            if (!core.inSequence)
                VisitTree(core, visit);
        }
    }
}

int TweenManager::Kill(const GameObject& owner, bool complete) {
    std::vector<TweenCore*> owned;
    ForEachTween([&](TweenCore& core) {
        // A sequence and its children are matched separately: one owned sequence with two children
        // of the same owner counts as 3.
        if (core.IsActive() && core.Owner() == &owner)
            owned.push_back(&core);
    });
    // Completing may run callbacks that change the lists, so collect first; the cores stay alive
    // until the next Update drops them.
    for (TweenCore* core : owned)
        core->Kill(complete);
    return static_cast<int>(owned.size());
}

void TweenManager::OnObjectDestroying(const GameObject& object) {
    ForEachTween([&](TweenCore& core) {
        // Killing during the walk works because Kill(false) runs no callbacks, so the lists cannot
        // change underneath it. An owner that is already gone reads as null and is passed over.
        if (core.HasOwner() && IsWithin(core.Owner(), object))
            core.Kill(false);
    });
}

void TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> everything;
    for (auto* list : {&running_, &added_}) {
        for (const auto& core : *list) {
            if (!core->inSequence && core->IsActive())
                everything.push_back(core);
        }
    }
    for (const auto& core : everything)
        core->Kill(complete);
}

int TweenManager::ActiveCount() const {
    int active = 0;
    for (const auto* list : {&running_, &added_}) {
        // Includes paused tweens and those still waiting in added_ for their first Update.
        active += static_cast<int>(std::count_if(list->begin(), list->end(), [](const auto& core) {
            return !core->inSequence && core->IsActive();
        }));
    }
    return active;
}

}  // namespace host
