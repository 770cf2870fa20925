#pragma once
// Base of everything a scene holds: nodes and components. Each object carries a small shared
// life record, so weak references can tell when it has been destroyed.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace eng {

class Object;

struct Life {
    Object* object = nullptr;
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Life>& life() const { return life_; }
    bool alive() const { return life_->alive; }
    // Creation order: stable, so iteration never depends on addresses.
    uint64_t serial() const { return serial_; }

private:
    std::shared_ptr<Life> life_;
    uint64_t serial_;
};

// Raised when code uses a reference whose object is gone. The frame catches it, logs it and
// ends only the hook or routine that used it.
class RefError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
