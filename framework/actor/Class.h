#pragma once
// A general registry of makers by class name, of the same design as the actor registry.
// Nothing registers in it in the game, so its look-ups give null.
#include <map>
#include <string>

namespace ruvo {

class Class;

/// One record: a class name and the function that makes a new object of that class.
struct ClassInfo
{
    using CreateFunction = Class* (*)();

    ClassInfo(std::string className, CreateFunction createFunction)
        : m_strClassName(std::move(className)), m_pCreateFunction(createFunction)
    {
    }

    std::string m_strClassName;
    CreateFunction m_pCreateFunction = nullptr;
};

class Class
{
public:
    /// The registry by class name; null until the first registration.
    static std::map<std::string, ClassInfo*>* g_pMapClassInfo;

    /// As `GameActorBase::RegsiterGameActorInfo`.
    static bool RegsiterClassInfo(ClassInfo* info);
    /// A new object of the registered class `name`, or null.
    static Class* newInstance(std::string name);

    Class();
    virtual ~Class();
};

} // namespace ruvo
