#include "online/http/CommonUtils.h"

#include <cstdint>
#include <typeindex>
#include <typeinfo>

namespace {

template <class... Types>
bool HoldsOneOf(const std::type_info& held) {
    return ((held == typeid(Types)) || ...);
}

}  // namespace

bool CommonUtils::IsNumber(const std::any& value) {
    if (!value.has_value()) {
        return false;
    }
    return HoldsOneOf<std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                      std::uint32_t, std::int64_t, std::uint64_t, long long, unsigned long long,
                      float, double, long double>(value.type());
}
