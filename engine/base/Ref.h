#pragma once
// Reference counting shared by every engine object (nodes, actions, textures, frames, listeners).
//
// Ownership rules:
//  - A new object starts with one reference, owned by whoever called `new`.
//  - `autorelease()` hands that reference to the current AutoreleasePool, which releases it when the
//    director drains the pool at the end of the frame. `create`-style factories return such objects:
//    keep one beyond the frame by retaining it (a parent retains its children).
//  - `release()` deletes the object when the count reaches zero.
//
// Usage:
//     auto* node = engine::make<Node>();        // autoreleased, null when init() failed
//     parent->addChild(node);                   // the parent keeps it
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref
{
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    /// Releases the reference at the end of the current frame; returns this for chaining.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return m_referenceCount; }

protected:
    Ref() = default;

private:
    unsigned int m_referenceCount = 1;
};

/// The pool that autoreleased objects wait in until the end of the frame.
class AutoreleasePool
{
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    /// Releases every object added since the last drain, including those added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    bool m_isDraining = false;
};

/// The end of the engine's creation pattern, for an object just made with non-throwing new: null
/// stays null; when `initialise(object)` fails the object is deleted and null returned; otherwise
/// the object is autoreleased and returned.
template <class T, class Initialise>
T* autoreleaseInitialised(T* object, Initialise&& initialise)
{
    if (object == nullptr) {
        return nullptr;
    }
    if (!initialise(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// The engine's creation pattern: non-throwing new, the constructor, the virtual `init(args...)`,
/// then autorelease. Returns null (and deletes the object) when `init` fails.
template <class T, class... Args>
T* make(Args&&... args)
{
    return autoreleaseInitialised(new (std::nothrow) T(),
                                  [&](T& object) { return object.init(std::forward<Args>(args)...); });
}

/// The same pattern for classes whose constructor takes the arguments: non-throwing new with them,
/// the virtual `init()`, then autorelease. Returns null (and deletes the object) when `init` fails.
template <class T, class... Args>
T* makeConstructed(Args&&... args)
{
    return autoreleaseInitialised(new (std::nothrow) T(std::forward<Args>(args)...),
                                  [](T& object) { return object.init(); });
}

/// The same pattern for classes whose initialiser has a name of its own (initWithFile,
/// initWithSprite ...): non-throwing new, the constructor, `(object.*initialise)(args...)`, then
/// autorelease. Returns null (and deletes the object) when the initialiser fails.
template <class T, class... Params, class... Args>
T* makeVia(bool (T::*initialise)(Params...), Args&&... args)
{
    return autoreleaseInitialised(new (std::nothrow) T(), [&](T& object) {
        return (object.*initialise)(std::forward<Args>(args)...);
    });
}

/// An owning handle that retains what it holds; for members and containers of engine objects.
template <class T>
class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) { retainHeld(); }
    RefPtr(const RefPtr& other) : m_object(other.m_object) { retainHeld(); }
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }
    bool operator!=(const RefPtr& other) const { return m_object != other.m_object; }

private:
    void retainHeld()
    {
        if (m_object != nullptr) {
            m_object->retain();
        }
    }
    void releaseHeld()
    {
        if (m_object != nullptr) {
            m_object->release();
        }
    }

    T* m_object = nullptr;
};

} // namespace engine
