/*
 * Compiles and links a vertex and a pixel stage into a GL program, lazily and once for each
 * context it meets. The sources, attribute bindings and uniform values are kept on the CPU side,
 * so link() can rebuild everything when ensureBuilt() sees that a different context is current.
 * The setters only store values and mark them dirty; use() binds the program and sends them. Call
 * use() before setUniformsForBuiltins(), because glUniform calls write to whichever program is in
 * use.
 */
#include "engine/render/GLProgram.h"

#include "engine/render/GLContext.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MatrixStack.h"
#include "engine/host/Console.h"

namespace engine {
namespace {

std::string infoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL counts the terminating zero in the length. A length of 12 gives 11 characters of text,
    // and a length of 0 still gets a one-byte buffer, which comes back as an empty string.
    // Returning through c_str() cuts the text at the first zero.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.c_str();
}

GLuint compileStage(GLenum stage, const std::string& source)
{
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        writeConsoleLine(std::string("shader program: the ") + (stage == GL_VERTEX_SHADER ? "vertex" : "pixel") +
                  " stage does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& pixelSource)
{
    auto* program = new (std::nothrow) GLProgram();
    if (program == nullptr) {
        return nullptr;
    }
    // The result is not passed on: a program whose stages fail to build is still returned, and its
    // use() then returns false.
    program->initWithSources(vertexSource, pixelSource);
    program->autorelease();
    return program;
}

GLProgram::~GLProgram()
{
    deleteProgram();
}

bool GLProgram::initWithSources(const std::string& vertexSource, const std::string& pixelSource)
{
    deleteProgram();
    m_vertexSource = vertexSource;
    m_pixelSource = pixelSource;
    m_failed = false;
    // Without a current context there is nothing to compile in yet, which counts as success; the
    // build is left to ensureBuilt().
    return gl::currentContext() == 0 || link();
}

// Binding a name again replaces its index. GL reads attribute bindings only while linking, so a
// binding added to an already linked program has no effect until the next link().
void GLProgram::bindAttribLocation(const std::string& name, GLuint index)
{
    for (auto& binding : m_attributeBindings) {
        if (binding.first == name) {
            binding.second = index;
            return;
        }
    }
    m_attributeBindings.emplace_back(name, index);
}

bool GLProgram::link()
{
    // This has to come before m_context is overwritten: deleteProgram() compares the old owner
    // with the current context to decide whether the old number may be deleted here.
    deleteProgram();
    m_failed = false;
    m_context = gl::currentContext();
    if (m_context == 0) {
        return false;
    }
    const GLuint vertex = compileStage(GL_VERTEX_SHADER, m_vertexSource);
    // The pixel stage is not tried after a failed vertex stage, so one failure gives one log line.
    const GLuint pixel = vertex == 0 ? 0 : compileStage(GL_FRAGMENT_SHADER, m_pixelSource);
    if (vertex == 0 || pixel == 0) {
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        m_failed = true;
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, pixel);
    glBindAttribLocation(m_program, kVertexAttribPosition, kAttributePosition);
    glBindAttribLocation(m_program, kVertexAttribColor, kAttributeColor);
    glBindAttribLocation(m_program, kVertexAttribTexCoord, kAttributeTexCoord);
    for (const auto& [name, index] : m_attributeBindings) {
        glBindAttribLocation(m_program, index, name.c_str());
    }
    glLinkProgram(m_program);
    // Shaders attached to a program are only marked for deletion here. GL frees them together with
    // the program, so the failure path below needs no cleanup of its own for them.
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        writeConsoleLine("shader program does not link: " + infoLog(m_program, true));
        deleteProgram();
        m_failed = true;
        return false;
    }
    VELMORA_CHECK_GL("linking a shader program");
    updateUniforms();
    bindSamplers();
    // A newly linked program starts with its uniforms at zero, so the stored values and the
    // matrices both have to be sent again, even if they have not changed.
    m_uniformsDirty = true;
    m_builtinsKnown = false;
    return true;
}

void GLProgram::updateUniforms()
{
    if (m_program == 0) {
        return;
    }
    m_projectionLocation = glGetUniformLocation(m_program, "u_PMatrix");
    m_modelViewLocation = glGetUniformLocation(m_program, "u_MVMatrix");
    m_mvpLocation = glGetUniformLocation(m_program, "u_MVPMatrix");
    m_samplerLocation = glGetUniformLocation(m_program, "u_texture");
}

// Builds the program if the current context has not seen it. A failed build is not repeated in the
// same context, since m_context already matches and m_program is 0; this avoids compiling and
// logging again at every draw.
bool GLProgram::ensureBuilt()
{
    const std::uint64_t context = gl::currentContext();
    if (context == 0) {
        return false;
    }
    if (context != m_context) {
        // The old number belongs to another context and may name an unrelated program in this one,
        // so it is dropped without a GL delete.
        m_program = 0;
        m_failed = false;
        return link();
    }
    return m_program != 0 && !m_failed;
}

bool GLProgram::use()
{
    if (!ensureBuilt()) {
        return false;
    }
    gl::useProgram(m_program);
    // Checked after ensureBuilt(), because a relink in there sets the flag again.
    if (m_uniformsDirty) {
        applyStoredUniforms();
        m_uniformsDirty = false;
    }
    return true;
}

void GLProgram::setUniformsForBuiltins()
{
    setUniformsForBuiltins(MatrixStack::instance().getModelView());
}

void GLProgram::setUniformsForBuiltins(const Mat4& modelView)
{
    if (!ensureBuilt()) {
        return;
    }
    const Mat4& projection = MatrixStack::instance().getProjection();
    // A program keeps its uniforms: the same matrices need not be sent again.
    if (m_builtinsKnown && projection.m == m_lastProjection.m && modelView.m == m_lastModelView.m) {
        return;
    }
    m_builtinsKnown = true;
    m_lastProjection = projection;
    m_lastModelView = modelView;
    if (m_projectionLocation >= 0) {
        glUniformMatrix4fv(m_projectionLocation, 1, GL_FALSE, projection.m.data());
    }
    if (m_modelViewLocation >= 0) {
        glUniformMatrix4fv(m_modelViewLocation, 1, GL_FALSE, modelView.m.data());
    }
    if (m_mvpLocation >= 0) {
        const Mat4 mvp = projection * modelView;
        glUniformMatrix4fv(m_mvpLocation, 1, GL_FALSE, mvp.m.data());
    }
}

GLint GLProgram::getUniformLocation(const std::string& name)
{
    // Locations can change with each link, so a caller should not keep one across a change of
    // context.
    return ensureBuilt() ? glGetUniformLocation(m_program, name.c_str()) : -1;
}

GLuint GLProgram::getProgram()
{
    return ensureBuilt() ? m_program : 0;
}

void GLProgram::setUniform1f(const std::string& name, float x)
{
    // No GL call is made, so values can be set before any context exists. The number of values
    // stored later selects the matching glUniform call.
    m_uniformValues[name] = {x};
    m_uniformsDirty = true;
}

void GLProgram::setUniform3f(const std::string& name, float x, float y, float z)
{
    m_uniformValues[name] = {x, y, z};
    m_uniformsDirty = true;
}

void GLProgram::setUniform4f(const std::string& name, float x, float y, float z, float w)
{
    m_uniformValues[name] = {x, y, z, w};
    m_uniformsDirty = true;
}

// Expects the program to be in use. The values stay in the map after sending, so that a relinked
// program can receive them again.
void GLProgram::applyStoredUniforms()
{
    for (const auto& [name, values] : m_uniformValues) {
        const GLint location = glGetUniformLocation(m_program, name.c_str());
        // The linker drops uniforms that the shaders do not use, so a missing name is skipped
        // quietly.
        if (location < 0) {
            continue;
        }
        switch (values.size()) {
        case 1: glUniform1f(location, values[0]); break;
        case 3: glUniform3f(location, values[0], values[1], values[2]); break;
        case 4: glUniform4f(location, values[0], values[1], values[2], values[3]); break;
        default: break;
        }
    }
}

// Sampler units are part of the program's own state, so setting them once per link is enough. This
// leaves the program in use.
void GLProgram::bindSamplers()
{
    // "u_texture" reads unit 0; a program that samples several textures names the others
    // "u_texture1" … and reads unit n from "u_texture<n>".
    gl::useProgram(m_program);
    if (m_samplerLocation >= 0) {
        glUniform1i(m_samplerLocation, 0);
    }
    for (int unit = 1; unit < gl::kBatchTextureUnits; ++unit) {
        const std::string name = "u_texture" + std::to_string(unit);
        const GLint location = glGetUniformLocation(m_program, name.c_str());
        if (location >= 0) {
            glUniform1i(location, unit);
        }
    }
}

void GLProgram::deleteProgram()
{
    // Only the owning context may delete the number; otherwise it is just forgotten.
    if (m_program != 0 && m_context != 0 && m_context == gl::currentContext()) {
        glDeleteProgram(m_program);
        // GL may give a freed number to a later program, so the state cache is told at once.
        gl::forgetProgram(m_program);
    }
    m_program = 0;
}

} // namespace engine
