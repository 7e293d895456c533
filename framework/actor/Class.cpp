/*
 * Keeps a map from class name to ClassInfo and makes objects through the stored function.
 */
#include "framework/actor/Class.h"

namespace ruvo {

std::map<std::string, ClassInfo*>* Class::g_pMapClassInfo = nullptr;

bool Class::RegsiterClassInfo(ClassInfo* info)
{
    if (g_pMapClassInfo == nullptr) {
        g_pMapClassInfo = new std::map<std::string, ClassInfo*>();
    }
    if (info == nullptr) {
        return false;
    }
    // emplace keeps the first record of a name, and a duplicate still returns true. The map holds
    // the pointer itself, so the record must outlive its use.
    g_pMapClassInfo->emplace(info->m_strClassName, info);
    return true;
}

Class* Class::newInstance(std::string name)
{
    if (g_pMapClassInfo == nullptr) {
        return nullptr;
    }
    const auto found = g_pMapClassInfo->find(name);
    if (found == g_pMapClassInfo->end() || found->second->m_pCreateFunction == nullptr) {
        return nullptr;
    }
    return found->second->m_pCreateFunction();
}

Class::Class() = default;
Class::~Class() = default;

} // namespace ruvo
