#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// Generational handle of a scene object: slot index plus the slot's generation when the object was
// made. Zero is none. A handle keeps reading as none after its object is destroyed, also once the
// slot has been reused by a newer object (whose generation differs).
struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNone() const { return generation == 0; }
    explicit operator bool() const { return !IsNone(); }
    friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectHandle> {
    size_t operator()(engine::ObjectHandle h) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(h.index) << 32) | h.generation);
    }
};
