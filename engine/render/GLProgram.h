#pragma once
// A GL ES 2 shader program made from vertex and pixel source text.
//
// The engine's standard names: attributes "a_position" (location 0), "a_color" (1) and
// "a_texCoord" (2), bound before every link; uniforms "u_PMatrix" (projection), "u_MVMatrix"
// (model-view), "u_MVPMatrix" (their product) and the sampler "u_texture" (unit 0), set by
// setUniformsForBuiltins().
//
// Like textures, a program is compiled in the GL context current when it is first used, and again
// in a later context. Uniform values set by name are remembered and applied at the next use()
// after they change (and after each build), so they may be set before any context exists. The
// built-in matrices are sent only when they differ from the ones the program holds; the samplers
// "u_texture" (unit 0) and "u_texture1" … "u_texture7" (unit n) are set once per build. Source that fails to compile is logged once per
// context; use() then answers false and whatever would have been drawn with it is skipped.
//
// Usage:
//     auto* program = GLProgram::createWithSources(vertexText, pixelText);
//     program->bindAttribLocation(GLProgram::kAttributePosition, GLProgram::kVertexAttribPosition);
//     program->link();
//     program->updateUniforms();
//     program->setUniform3f("a_addColor", 0.2f, 0.2f, 0.2f);
//     sprite->setGLProgram(program);
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"

namespace engine {

class GLProgram : public Ref
{
public:
    static constexpr GLuint kVertexAttribPosition = 0;
    static constexpr GLuint kVertexAttribColor = 1;
    static constexpr GLuint kVertexAttribTexCoord = 2;
    static constexpr const char* kAttributePosition = "a_position";
    static constexpr const char* kAttributeColor = "a_color";
    static constexpr const char* kAttributeTexCoord = "a_texCoord";

    /// Autoreleased; null only when out of memory.
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& pixelSource);
    bool initWithSources(const std::string& vertexSource, const std::string& pixelSource);

    /// Recorded and applied at every link (the standard three are always bound).
    void bindAttribLocation(const std::string& name, GLuint index);
    /// Compiles and links in the current context; false (logged) on failure or with no context.
    bool link();
    /// Looks up the standard uniforms again (link does this too).
    void updateUniforms();
    /// Makes the program current (building it first if needed) and applies the stored uniforms.
    bool use();
    /// Sets the standard matrix uniforms: the current projection and the given (or the current) model-view.
    void setUniformsForBuiltins();
    void setUniformsForBuiltins(const Mat4& modelView);

    /// -1 when the program has no such uniform or cannot be built.
    GLint getUniformLocation(const std::string& name);
    /// The GL name in the current context (built if needed); 0 when it cannot be built.
    GLuint getProgram();

    void setUniform1f(const std::string& name, float x);
    void setUniform3f(const std::string& name, float x, float y, float z);
    void setUniform4f(const std::string& name, float x, float y, float z, float w);

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getPixelSource() const { return m_pixelSource; }

    GLProgram() = default;
    ~GLProgram() override;

private:
    bool ensureBuilt();
    void applyStoredUniforms();
    void bindSamplers();
    void deleteProgram();

    std::string m_vertexSource;
    std::string m_pixelSource;
    std::vector<std::pair<std::string, GLuint>> m_attributeBindings;
    std::map<std::string, std::vector<float>> m_uniformValues;
    GLuint m_program = 0;
    std::uint64_t m_context = 0;
    bool m_failed = false;
    GLint m_projectionLocation = -1;
    GLint m_modelViewLocation = -1;
    GLint m_mvpLocation = -1;
    GLint m_samplerLocation = -1;
    bool m_uniformsDirty = true;
    bool m_builtinsKnown = false;
    Mat4 m_lastProjection;
    Mat4 m_lastModelView;
};

} // namespace engine
