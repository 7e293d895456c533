#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <limits>

#include "engine/render/GLContext.h"

namespace engine {
namespace {
// Indices are 16-bit in GL ES 2.
constexpr std::size_t kMaxBatchVertices = std::numeric_limits<std::uint16_t>::max() + std::size_t{1};
} // namespace

namespace gl {

void enableVertexAttributes(std::uint32_t flags)
{
    const auto apply = [](GLuint index, bool on) {
        if (on) {
            glEnableVertexAttribArray(index);
        } else {
            glDisableVertexAttribArray(index);
        }
    };
    apply(GLProgram::kVertexAttribPosition, (flags & kVertexAttribFlagPosition) != 0);
    apply(GLProgram::kVertexAttribColor, (flags & kVertexAttribFlagColor) != 0);
    apply(GLProgram::kVertexAttribTexCoord, (flags & kVertexAttribFlagTexCoord) != 0);
}

void unbindVertexArray()
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace gl

Renderer::Renderer() : m_queues(1) {}

Texture2D* Renderer::whiteTexture()
{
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
    static const std::uint16_t quadIndices[6] = {0, 1, 2, 2, 1, 3};
    addTriangles(globalZOrder, texture, program, blend, quad, 4, quadIndices, 6);
}

void Renderer::addCustomCommand(float globalZOrder, std::function<void()> draw)
{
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

bool Renderer::sameBatch(const Command& a, const Command& b)
{
    return b.kind == Kind::Triangles && a.texture == b.texture && a.program == b.program && a.blend == b.blend;
}

void Renderer::render()
{
    Queue& queue = current();
    if (gl::currentContext() == 0) {
        clear();
        return;
    }
    std::stable_sort(queue.commands.begin(), queue.commands.end(),
                     [](const Command& a, const Command& b) { return a.z < b.z; });
    glDisable(GL_DEPTH_TEST);
    std::size_t next = 0;
    while (next < queue.commands.size()) {
        const Command& first = queue.commands[next];
        if (first.kind == Kind::Custom) {
            first.custom();
            ++next;
            continue;
        }
        // Gather the run of commands that can share one draw call.
        m_batchVertices.clear();
        m_batchIndices.clear();
        std::size_t end = next;
        while (end < queue.commands.size() && sameBatch(first, queue.commands[end]) &&
               m_batchVertices.size() + queue.commands[end].vertexCount <= kMaxBatchVertices) {
            const Command& command = queue.commands[end];
            const auto base = static_cast<std::uint16_t>(m_batchVertices.size());
            m_batchVertices.insert(m_batchVertices.end(), queue.vertices.begin() + command.firstVertex,
                                   queue.vertices.begin() + command.firstVertex + command.vertexCount);
            for (std::uint32_t i = 0; i < command.indexCount; ++i) {
                m_batchIndices.push_back(static_cast<std::uint16_t>(base + queue.indices[command.firstIndex + i]));
            }
            ++end;
        }
        drawBatch(first);
        next = end;
    }
    clear();
}

void Renderer::drawBatch(const Command& first)
{
    if (!first.program->use() || !first.texture->bind()) {
        return;
    }
    first.program->setUniformsForBuiltins(Mat4::identity());
    if (first.blend == BlendFunc::disabled()) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Colour blends as asked; alpha accumulates towards opaque so read-backs stay opaque.
        glBlendFuncSeparate(first.blend.src, first.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl::enableVertexAttributes(kVertexAttribFlagAll);
    const auto* base = reinterpret_cast<const std::uint8_t*>(m_batchVertices.data());
    glVertexAttribPointer(GLProgram::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          base + offsetof(Vertex, x));
    glVertexAttribPointer(GLProgram::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          base + offsetof(Vertex, color));
    glVertexAttribPointer(GLProgram::kVertexAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          base + offsetof(Vertex, u));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_batchIndices.size()), GL_UNSIGNED_SHORT,
                   m_batchIndices.data());
    VELMORA_CHECK_GL("drawing a batch");
    ++m_drawnBatches;
    m_drawnVertices += static_cast<std::uint32_t>(m_batchVertices.size());
}

void Renderer::clear()
{
    Queue& queue = current();
    queue.commands.clear();
    queue.vertices.clear();
    queue.indices.clear();
}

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
    clear();
    --m_depth;
}

void Renderer::resetStatistics()
{
    m_drawnBatches = 0;
    m_drawnVertices = 0;
}

} // namespace engine
