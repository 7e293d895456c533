#pragma once
// The renderer: nodes queue draw commands while the scene is visited; render() then draws them
// in ascending global z-order (commands of equal z in the order they were queued, which is the
// visit order), merging consecutive triangle commands that share texture, program and blend
// into one draw call.
//
// Two kinds of command:
//  - triangles: vertices already transformed to design units, copied into the queue at once,
//    so the caller's buffers may change right after the call;
//  - custom: a callback run at its place in the order, for nodes that draw with GL themselves.
//    It may change any GL state; the renderer sets its own state again afterwards.
//
// Render targets draw a subtree in the middle of a visit: pushQueue() starts an empty queue,
// render() draws and empties it, popQueue() returns to the outer one.
#include <cstdint>
#include <functional>
#include <deque>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Renderer
{
public:
    Renderer();

    /// Queues triangles; `indices` count from 0 at the first of `vertices`.
    void addTriangles(float globalZOrder, Texture2D* texture, GLProgram* program, BlendFunc blend,
                      const Vertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
                      std::size_t indexCount);
    /// Queues a quad given as bottom-left, bottom-right, top-left, top-right.
    void addQuad(float globalZOrder, Texture2D* texture, GLProgram* program, BlendFunc blend,
                 const Vertex (&quad)[4]);
    void addCustomCommand(float globalZOrder, std::function<void()> draw);

    /// Draws and empties the current queue. Needs a current GL context; without one it only empties.
    void render();
    /// Empties the current queue without drawing.
    void clear();
    void pushQueue();
    void popQueue();
    std::size_t queuedCommandCount() const;

    /// Draw calls and vertices since the last reset (the director resets them every frame).
    std::uint32_t getDrawnBatches() const { return m_drawnBatches; }
    std::uint32_t getDrawnVertices() const { return m_drawnVertices; }
    /// For nodes that issue GL draw calls of their own (the physics debug drawing).
    void addDrawnBatches(std::uint32_t count) { m_drawnBatches += count; }
    void addDrawnVertices(std::uint32_t count) { m_drawnVertices += count; }
    void resetStatistics();

    /// A 1 x 1 white texture, for untextured shapes drawn with the textured program.
    static Texture2D* whiteTexture();

private:
    enum class Kind { Triangles, Custom };
    struct Command
    {
        float z = 0.0f;
        Kind kind = Kind::Triangles;
        Texture2D* texture = nullptr;
        GLProgram* program = nullptr;
        BlendFunc blend;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::function<void()> custom;
    };
    struct Queue
    {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
    };

    Queue& current() { return m_queues[m_depth]; }
    const Queue& current() const { return m_queues[m_depth]; }
    static bool sameBatch(const Command& a, const Command& b);
    void drawBatch(const Command& first);

    std::deque<Queue> m_queues;
    std::size_t m_depth = 0;
    std::vector<Vertex> m_batchVertices;
    std::vector<std::uint16_t> m_batchIndices;
    std::uint32_t m_drawnBatches = 0;
    std::uint32_t m_drawnVertices = 0;
};

} // namespace engine
