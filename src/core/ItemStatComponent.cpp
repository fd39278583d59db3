/*
 * Ties a stat component's subscription to its enabled state, with an id of 0 meaning not
 * subscribed.
 */
#include "core/ItemStatComponent.h"

#include "core/ItemManager.h"

ItemStatComponent::~ItemStatComponent() {
    StopListening();
}

void ItemStatComponent::OnEnable() {
    // Enabling twice replaces the subscription, so one announcement gives one answer.
    StopListening();
    host::Ref<ItemStatComponent> self(this);
    subscription_ = ItemManager::SetItemStats.Subscribe([self] {
        if (ItemStatComponent* component = self.Get())
            component->SetItemStats();
    });
}

void ItemStatComponent::OnDisable() {
    StopListening();
}

void ItemStatComponent::StopListening() {
    if (subscription_ != 0)
        ItemManager::SetItemStats.Unsubscribe(subscription_);
    subscription_ = 0;
}
