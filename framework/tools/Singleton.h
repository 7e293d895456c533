#pragma once

namespace ruvo {

/// The lazily made process-wide instance of T, reached through `getIntance()`.
///
/// The first call makes T with its default constructor; if that throws, nothing is kept and the
/// exception passes on, so a later call tries again. The instance is never deleted. Make the first
/// call on the main thread, before other threads can reach the class.
///
/// A class is either reached as `ruvo::Singleton<T>::getIntance()` or derives publicly from
/// `ruvo::Singleton<T>` (a private constructor then needs `friend class ruvo::Singleton<T>;`).
template <class T>
class Singleton
{
public:
    static T* getIntance()
    {
        if (_pSingle == nullptr) {
            _pSingle = new T();
        }
        return _pSingle;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline T* _pSingle = nullptr;
};

} // namespace ruvo
