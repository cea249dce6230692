#pragma once
// Whether this build runs under the address sanitizer. gcc says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature. The sanitizer
// reserves terabytes of address space for itself and keeps its own watch
// over memory, so the helper programs set no address-space limit under it.
// Plain C++: the helper programs include it without Qt.

namespace brv {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressSanitizerBuild = true;
#else
inline constexpr bool AddressSanitizerBuild = false;
#endif
#else
inline constexpr bool AddressSanitizerBuild = false;
#endif

} // namespace brv
