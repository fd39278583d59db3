#pragma once
#include <memory>

// What the profile asks of the banner component on its object: to take the banner away. The
// component lives with the ad services, so the profile knows it only through this.
class AdBanner {
  public:
    virtual ~AdBanner() = default;

    // Destroys the banner when there is one; later requests are the component's own business.
    virtual void CloseBanner() = 0;

    // Expires when the component is destroyed.
    virtual std::weak_ptr<const void> LifetimeToken() const = 0;
};
