/*
 * Gives objects their life record and serial, marks the record dead on destruction, and raises the
 * error for empty references.
 */
#include "engine/scene/object.h"

namespace eng {
namespace {
uint64_t g_nextSerial = 1;
}

Object::Object() : life_(std::make_shared<Life>()), serial_(g_nextSerial++) { life_->object = this; }

Object::~Object() {
    life_->alive = false;
    life_->object = nullptr;
}

}  // namespace eng

#include <cxxabi.h>

#include "engine/scene/ref.h"

namespace eng {

void ThrowEmptyRef(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, hence free, which also accepts the null of a failed
    // call.
    std::free(demangled);
    throw RefError("used an empty reference to " + name);
}

}  // namespace eng
