#pragma once
// The built-in shader programs by name, and any program a caller adds under a name of its own.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

/// Textured quads tinted by their vertex colour (sprites, labels, colour layers).
inline constexpr const char* kShaderPositionTextureColor = "ShaderPositionTextureColor";
/// A 2D position attribute and one uniform colour "u_color" (debug lines and shapes).
inline constexpr const char* kShaderPositionUColor = "ShaderPositionUColor";

/// The built-in programs, for the draw paths that look one up every frame.
enum class ShaderId { PositionTextureColor, PositionUColor };

class GLProgramCache
{
public:
    static GLProgramCache& instance();

    /// Never null.
    GLProgram* getGLProgram(ShaderId id) const { return m_builtIn[static_cast<int>(id)]; }
    /// Null for an unknown name. The cache keeps the program.
    GLProgram* getGLProgram(const std::string& name);
    void addGLProgram(GLProgram* program, const std::string& name);

private:
    GLProgramCache();

    std::unordered_map<std::string, RefPtr<GLProgram>> m_programs;
    GLProgram* m_builtIn[2] = {};
};

} // namespace engine
