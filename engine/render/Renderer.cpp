/*
 * Queues triangles and custom draw functions; render() then puts them in z order, merges
 * neighbouring triangle commands into batches, uploads all batches together and draws them one by
 * one. A command stores offsets into its queue's vertex and index arrays, and buildBatches copies
 * those ranges into the batch arrays with a texture unit added to each vertex. The queue is
 * emptied when render() ends. pushQueue and popQueue must be paired, and set a separate queue over
 * the current one. m_pointersAt holds the batch start GL's vertex pointers were last set for, or
 * -1 when they must be set again.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>

#include "engine/render/GLContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Shaders.h"

namespace engine {
namespace {
// Indices are 16-bit in GL ES 2.
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<std::uint16_t>::max() + std::size_t{1};
// The smallest storage a vertex or index buffer gets.
constexpr std::size_t kMinimumBufferBytes = 16 * 1024;
} // namespace

namespace gl {

// Translates the public flag bits into bits numbered by attribute location, the form
// enableAttributeMask takes.
void enableVertexAttributes(std::uint32_t flags)
{
    std::uint32_t mask = 0;
    if ((flags & kVertexAttribFlagPosition) != 0) {
        mask |= 1u << GLProgram::kVertexAttribPosition;
    }
    if ((flags & kVertexAttribFlagColor) != 0) {
        mask |= 1u << GLProgram::kVertexAttribColor;
    }
    if ((flags & kVertexAttribFlagTexCoord) != 0) {
        mask |= 1u << GLProgram::kVertexAttribTexCoord;
    }
    enableAttributeMask(mask);
}

void unbindVertexArray()
{
    bindArrayBuffer(0);
}

} // namespace gl

namespace {
// Where the batch program reads each vertex's texture unit.
constexpr GLuint kVertexAttribTextureUnit = 3;
constexpr const char* kAttributeTextureUnit = "a_texIndex";
} // namespace

// Starts with one queue, for depth 0, which popQueue never leaves.
Renderer::Renderer() : m_queues(1) {}

Renderer::~Renderer()
{
    // Buffer names mean something only in the context that made them, so in another context the
    // same numbers could belong to someone else. Zero means no buffers were ever made.
    if (m_bufferContext != 0 && m_bufferContext == gl::currentContext()) {
        const GLuint buffers[2] = {m_vertexBuffer, m_indexBuffer};
        glDeleteBuffers(2, buffers);
        gl::forgetBuffer(m_vertexBuffer);
        gl::forgetBuffer(m_indexBuffer);
    }
}

Texture2D* Renderer::whiteTexture()
{
    // The static's initialiser runs once, on the first call, and its reference keeps the texture
    // for the rest of the process.
    static RefPtr<Texture2D> white = [] {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        return RefPtr<Texture2D>(Texture2D::createWithData(pixel, 1, 1));
    }();
    return white.get();
}

void Renderer::addTriangles(float globalZOrder, Texture2D* texture, GLProgram* program, BlendFunc blend,
                            const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                            std::size_t indexCount)
{
    assert(vertexCount <= kMaxBatchVertices && "too many vertices for one command");
    // Empty commands are dropped here, so a queued triangle command has a texture, a program,
    // vertices and indices. The size test repeats the assert for builds without it: a 16-bit index
    // reaches 65536 vertices at most.
    if (texture == nullptr || program == nullptr || vertexCount == 0 || indexCount == 0 ||
        vertexCount > kMaxBatchVertices) {
        return;
    }
    Queue& queue = current();
    Command command;
    command.z = globalZOrder;
    command.kind = Kind::Triangles;
    command.texture = texture;
    command.program = program;
    command.blend = blend;
    // The starts are taken before the data is appended. They are offsets rather than pointers
    // because the arrays may move as they grow. The indices stay relative to the command's own
    // first vertex until appendCommand shifts them.
    command.firstVertex = static_cast<std::uint32_t>(queue.vertices.size());
    command.vertexCount = static_cast<std::uint32_t>(vertexCount);
    command.firstIndex = static_cast<std::uint32_t>(queue.indices.size());
    command.indexCount = static_cast<std::uint32_t>(indexCount);
    queue.vertices.insert(queue.vertices.end(), vertices, vertices + vertexCount);
    queue.indices.insert(queue.indices.end(), indices, indices + indexCount);
    queue.commands.push_back(std::move(command));
}

void Renderer::addQuad(float globalZOrder, Texture2D* texture, GLProgram* program, BlendFunc blend,
                       const Vertex (&quad)[4])
{
    // With corners ordered bottom-left, bottom-right, top-left, top-right, the two triangles share
    // the diagonal from 1 to 2 and wind the same way.
    static const std::uint16_t quadIndices[6] = {0, 1, 2, 2, 1, 3};
    addTriangles(globalZOrder, texture, program, blend, quad, 4, quadIndices, 6);
}

void Renderer::addCustomCommand(float globalZOrder, std::function<void()> draw)
{
    // Calling an empty std::function would throw in the middle of render().
    if (!draw) {
        return;
    }
    Command command;
    command.z = globalZOrder;
    command.kind = Kind::Custom;
    command.custom = std::move(draw);
    current().commands.push_back(std::move(command));
}

std::size_t Renderer::queuedCommandCount() const
{
    return current().commands.size();
}

GLProgram* Renderer::batchProgram(int units)
{
    // The slot is the power of two of the program's unit count: 2 textures give slot 1, 3 give
    // slot 2 with 4 units, 5 give slot 3 with 8.
    const int slot = units <= 2 ? 1 : units <= 4 ? 2 : 3;
    RefPtr<GLProgram>& program = m_batchPrograms[slot];
    if (!program) {
        program = GLProgram::createWithSources(shaders::kBatchVert, shaders::batchPixelSource(1 << slot));
        if (program) {
            // GL applies an attribute location at link time only, so it is set as soon as the
            // program exists.
            program->bindAttribLocation(kAttributeTextureUnit, kVertexAttribTextureUnit);
        }
    }
    return program.get();
}

GLProgram* Renderer::programFor(const Batch& batch)
{
    if (!batch.shared || batch.textureCount <= 1) {
        return batch.program;
    }
    GLProgram* program = batchProgram(batch.textureCount);
    return program != nullptr ? program : batch.program;
}

void Renderer::render()
{
    Queue& queue = current();
    // Nothing can be drawn without a context, but the queue still has to be emptied or it would
    // grow with every frame.
    if (gl::currentContext() == 0) {
        clear();
        return;
    }
    const auto byZ = [](const Command& a, const Command& b) { return a.z < b.z; };
    // Most frames are queued in order already; sorting would only cost a buffer.
    if (!std::is_sorted(queue.commands.begin(), queue.commands.end(), byZ)) {
        // The sort must be stable: commands of equal z are drawn in the order they were added.
        std::stable_sort(queue.commands.begin(), queue.commands.end(), byZ);
    }
    // Needs the sorted order, since only neighbours are merged, and must precede the upload, which
    // sends what it builds.
    buildBatches(queue);
    uploadBatches();
    gl::setDepthTest(false);
    for (const Batch& batch : m_batches) {
        // A null program marks a custom entry, whose index refers to the sorted commands; the
        // queue must therefore keep its order until the loop ends.
        if (batch.program == nullptr) {
            queue.commands[batch.custom].custom();
            // A custom draw may have changed anything.
            gl::invalidateState();
            m_pointersAt = -1;
            continue;
        }
        drawBatch(batch);
    }
    clear();
}

// Gives the texture unit the command would use in this batch, or -1 when it needs a new one. Blend
// and program must match, and the vertices together must stay within reach of 16-bit indices.
int Renderer::unitInBatch(const Batch& batch, const Command& command, std::uint32_t batchVertices) const
{
    if (batch.program == nullptr || batch.blend != command.blend ||
        batchVertices + command.vertexCount > kMaxBatchVertices) {
        return -1;
    }
    if (batch.program != command.program) {
        return -1;
    }
    const bool shared = batch.shared;
    for (int unit = 0; unit < batch.textureCount; ++unit) {
        if (batch.textures[unit] == command.texture) {
            return unit;
        }
    }
    // A texture not yet in the batch gets the next free unit, but only in a shared batch; others
    // keep to a single texture. The batch itself is left unchanged here, and appendCommand records
    // the texture.
    return shared && batch.textureCount < gl::kBatchTextureUnits ? batch.textureCount : -1;
}

void Renderer::buildBatches(const Queue& queue)
{
    m_batches.clear();
    m_batchVertices.clear();
    m_batchIndices.clear();
    // Only batches of this program may mix textures, because programFor can swap it for a batch
    // program that reads the unit from each vertex.
    GLProgram* standard = GLProgramCache::instance().getGLProgram(ShaderId::PositionTextureColor);
    for (std::size_t index = 0; index < queue.commands.size(); ++index) {
        const Command& command = queue.commands[index];
        if (command.kind == Kind::Custom) {
            Batch custom;
            custom.custom = index;
            m_batches.push_back(custom);
            continue;
        }
        // Only the last batch is tried. Joining an earlier one would draw the command before
        // things that belong underneath it, and a custom entry in between ends the run.
        if (!m_batches.empty()) {
            Batch& last = m_batches.back();
            const int unit = unitInBatch(last, command, static_cast<std::uint32_t>(m_batchVertices.size()) - last.firstVertex);
            if (unit >= 0) {
                appendCommand(last, queue, command, unit);
                continue;
            }
        }
        Batch batch;
        batch.program = command.program;
        batch.shared = command.program == standard;
        batch.blend = command.blend;
        batch.firstVertex = static_cast<std::uint32_t>(m_batchVertices.size());
        batch.firstIndex = static_cast<std::uint32_t>(m_batchIndices.size());
        m_batches.push_back(batch);
        appendCommand(m_batches.back(), queue, command, 0);
    }
}

void Renderer::appendCommand(Batch& batch, const Queue& queue, const Command& command, int unit)
{
    // A unit equal to the count is the new one unitInBatch offered, or unit 0 of a batch just
    // started.
    if (unit == batch.textureCount) {
        batch.textures[batch.textureCount++] = command.texture;
    }
    // Shifts the command's indices to count from the batch's first vertex. With 12 vertices so far
    // and a batch starting at 8, base is 4 and indices 0, 1, 2 become 4, 5, 6. It must be taken
    // before the vertices are appended.
    const auto base = static_cast<std::uint16_t>(m_batchVertices.size() - batch.firstVertex);
    const auto textureUnit = static_cast<float>(unit);
    for (std::uint32_t i = 0; i < command.vertexCount; ++i) {
        m_batchVertices.push_back(BatchVertex{queue.vertices[command.firstVertex + i], textureUnit});
    }
    for (std::uint32_t i = 0; i < command.indexCount; ++i) {
        m_batchIndices.push_back(static_cast<std::uint16_t>(base + queue.indices[command.firstIndex + i]));
    }
    batch.indexCount += command.indexCount;
    batch.vertexCount += command.vertexCount;
}

void Renderer::uploadInto(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes)
{
    // The storage only grows (to a power of two), so a frame's upload is a copy of the bytes it
    // uses: a new size every frame would have the driver free and allocate its storage each time.
    if (bytes > capacity) {
        // Doubles from the minimum: 40000 bytes take 16384 through 32768 to 65536.
        capacity = std::max<std::size_t>(kMinimumBufferBytes, capacity);
        while (capacity < bytes) {
            capacity *= 2;
        }
        // A null pointer reserves storage without filling it. The old contents are lost, which
        // does no harm as the upload starts at offset 0 again.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void Renderer::uploadBatches()
{
    if (m_batchVertices.empty()) {
        return;
    }
    const std::uint64_t context = gl::currentContext();
    if (m_bufferContext != context) {
        // Buffers of another context are gone or not ours to use here.
        GLuint buffers[2] = {0, 0};
        glGenBuffers(2, buffers);
        m_vertexBuffer = buffers[0];
        m_indexBuffer = buffers[1];
        m_bufferContext = context;
        // The new buffers have no storage yet; zero capacities make uploadInto allocate it before
        // copying.
        m_vertexCapacity = 0;
        m_indexCapacity = 0;
    }
    gl::bindArrayBuffer(m_vertexBuffer);
    gl::bindElementBuffer(m_indexBuffer);
    uploadInto(GL_ARRAY_BUFFER, m_vertexCapacity, m_batchVertices.data(),
               m_batchVertices.size() * sizeof(BatchVertex));
    uploadInto(GL_ELEMENT_ARRAY_BUFFER, m_indexCapacity, m_batchIndices.data(),
               m_batchIndices.size() * sizeof(std::uint16_t));
    VELMORA_CHECK_GL("uploading the batches");
    // The buffers may be new, so pointers set earlier cannot be relied on.
    m_pointersAt = -1;
}

void Renderer::setVertexPointers(std::uint32_t firstVertex)
{
    gl::bindArrayBuffer(m_vertexBuffer);
    gl::bindElementBuffer(m_indexBuffer);
    gl::enableAttributeMask((1u << GLProgram::kVertexAttribPosition) | (1u << GLProgram::kVertexAttribColor) |
                            (1u << GLProgram::kVertexAttribTexCoord) | (1u << kVertexAttribTextureUnit));
    // Pointers are set again only when the batch start changes; bindings and enabled attributes
    // are requested every time.
    if (m_pointersAt == static_cast<std::int64_t>(firstVertex)) {
        return;
    }
    m_pointersAt = firstVertex;
    // Indices count from the batch's start, and GL ES 2 draws take no base vertex, so the start
    // goes into the pointers as a byte offset.
    const std::size_t base = firstVertex * sizeof(BatchVertex);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    constexpr auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    // Offsets within Vertex also hold within BatchVertex because the Vertex is its first member;
    // the stride is that of the larger struct.
    glVertexAttribPointer(GLProgram::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Vertex, x)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reads as 1.0.
    glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(Vertex, color)));
    glVertexAttribPointer(GLProgram::kVertexAttribTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Vertex, u)));
    glVertexAttribPointer(kVertexAttribTextureUnit, 1, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(BatchVertex, textureUnit)));
}

void Renderer::drawBatch(const Batch& batch)
{
    GLProgram* program = programFor(batch);
    if (!program->use()) {
        return;
    }
    // Every texture is uploaded first: an upload binds its texture to unit 0.
    GLuint names[gl::kBatchTextureUnits] = {};
    for (int unit = 0; unit < batch.textureCount; ++unit) {
        names[unit] = batch.textures[unit]->getName();
        // One texture without a GL name skips the whole batch, before any of its textures is bound
        // for drawing.
        if (names[unit] == 0) {
            return;
        }
    }
    for (int unit = 0; unit < batch.textureCount; ++unit) {
        gl::bindTexture(unit, names[unit]);
    }
    // The identity goes in as model-view, so the queued positions are used as they are and must
    // already be transformed.
    program->setUniformsForBuiltins(Mat4::identity());
    // Colour blends as asked; alpha accumulates towards opaque so read-backs stay opaque.
    gl::setBlend(batch.blend != BlendFunc::disabled(), batch.blend.src, batch.blend.dst);
    setVertexPointers(batch.firstVertex);
    // With an element buffer bound, the last argument is a byte offset: first index 6 becomes 12.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(batch.firstIndex * sizeof(std::uint16_t)));
    VELMORA_CHECK_GL("drawing a batch");
    ++m_drawnBatches;
    m_drawnVertices += batch.vertexCount;
}

void Renderer::clear()
{
    Queue& queue = current();
    queue.commands.clear();
    queue.vertices.clear();
    queue.indices.clear();
}

// Queues of deeper levels stay allocated after a pop and are used again, so only the first push to
// a depth adds one. The outer queue's commands wait untouched.
void Renderer::pushQueue()
{
    ++m_depth;
    if (m_depth == m_queues.size()) {
        m_queues.emplace_back();
    }
    clear();
}

void Renderer::popQueue()
{
    assert(m_depth > 0 && "popQueue without a matching pushQueue");
    if (m_depth == 0) {
        return;
    }
    // Must come before the depth changes, as clear() empties whichever queue is current.
    clear();
    --m_depth;
}

// The counts add up over render() calls, nested queues included, until this is called.
void Renderer::resetStatistics()
{
    m_drawnBatches = 0;
    m_drawnVertices = 0;
}

} // namespace engine
