#pragma once
// The engine's creation pattern for classes whose initialiser has a name of its own
// (initWithFile, initWithSprite ...): non-throwing new, the constructor, the initialiser, then
// autorelease; null (and the object deleted) when the initialiser fails.
#include <new>
#include <utility>

namespace engine {

template <class T, class... Params, class... Args>
T* makeVia(bool (T::*initialise)(Params...), Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!(object->*initialise)(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
