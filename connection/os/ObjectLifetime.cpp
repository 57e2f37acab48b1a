// The life of every object of the OS layer, the same on each platform: the
// object keeps its platform state (its Impl, declared by the platform's
// PlatformObjects.h) behind a pointer made on first use, moves by handing that
// pointer over, and reads as closed when it has none (a moved-from object).

#include "PlatformObjects.h"

#include <memory>

namespace RoveraviDirezudada::Os {

namespace {

template <class Impl>
Impl& MadeOnFirstUse(std::unique_ptr<Impl>& impl)
{
    if (!impl) {
        impl = std::make_unique<Impl>();
    }
    return *impl;
}

template <class Impl>
const Impl& OrClosed(const std::unique_ptr<Impl>& impl)
{
    static const Impl closed;
    return impl ? *impl : closed;
}

}  // namespace

#define ORVANTA_OS_OBJECT_LIFETIME(Object)                                                                             \
    Object::Object() = default;                                                                                        \
    Object::~Object() = default;                                                                                       \
    Object::Object(Object&&) noexcept = default;                                                                       \
    Object& Object::operator=(Object&&) noexcept = default;                                                            \
    Object::Impl& Object::Self()                                                                                       \
    {                                                                                                                  \
        return MadeOnFirstUse(impl);                                                                                   \
    }                                                                                                                  \
    const Object::Impl& Object::State() const                                                                          \
    {                                                                                                                  \
        return OrClosed(impl);                                                                                         \
    }

ORVANTA_OS_OBJECT_LIFETIME(NamedMutex)
ORVANTA_OS_OBJECT_LIFETIME(NamedEvent)
ORVANTA_OS_OBJECT_LIFETIME(SharedMapping)
ORVANTA_OS_OBJECT_LIFETIME(ProcessHandle)

#undef ORVANTA_OS_OBJECT_LIFETIME

}  // namespace RoveraviDirezudada::Os
