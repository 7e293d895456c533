/*
 * Holds shader programs by name: the first instance() call builds the two built-in ones from
 * source text, and the constructor then copies their pointers into an array indexed by ShaderId,
 * so that lookup by id needs no string hashing.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/render/Shaders.h"

namespace engine {

GLProgramCache& GLProgramCache::instance()
{
    static GLProgramCache cache;
    return cache;
}

GLProgramCache::GLProgramCache()
{
    addGLProgram(GLProgram::createWithSources(shaders::kPositionTextureColorVert, shaders::kPositionTextureColorFrag),
                 kShaderPositionTextureColor);
    addGLProgram(GLProgram::createWithSources(shaders::kPositionUColorVert, shaders::kPositionUColorFrag),
                 kShaderPositionUColor);
    m_builtIn[static_cast<int>(ShaderId::PositionTextureColor)] = getGLProgram(kShaderPositionTextureColor);
    m_builtIn[static_cast<int>(ShaderId::PositionUColor)] = getGLProgram(kShaderPositionUColor);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name)
{
    auto found = m_programs.find(name);
    return found == m_programs.end() ? nullptr : found->second.get();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name)
{
    // A null program leaves an earlier entry under the name in place.
    if (program != nullptr) {
        m_programs[name] = program;
    }
}

} // namespace engine
