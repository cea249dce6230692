#pragma once
// Whether this build runs under a sanitizer whose runtime maps memory of its
// own: the address, hardware-assisted address, thread, memory and leak
// sanitizers reserve terabytes of address space for shadow memory or their
// allocator, and the address and memory ones keep their own watch over
// memory. The helper programs set no address-space limit under any of them
// (they could not even start). The undefined-behaviour sanitizer alone maps
// nothing and does not count. gcc announces the address, hardware-assisted
// address and thread sanitizers with macros and the leak sanitizer not at
// all (the build defines BRIVANTO_LEAK_SANITIZER for it); clang answers
// through __has_feature. Plain C++: the helper programs include it without
// Qt.

namespace brv {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_HWADDRESS__) || defined(__SANITIZE_THREAD__) ||                \
    defined(BRIVANTO_LEAK_SANITIZER)
inline constexpr bool SanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(hwaddress_sanitizer) || __has_feature(thread_sanitizer) ||       \
    __has_feature(memory_sanitizer) || __has_feature(leak_sanitizer)
inline constexpr bool SanitizerBuild = true;
#else
inline constexpr bool SanitizerBuild = false;
#endif
#else
inline constexpr bool SanitizerBuild = false;
#endif

} // namespace brv
