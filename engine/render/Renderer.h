#pragma once
// The renderer: nodes queue draw commands while the scene is visited; render() then draws them
// in ascending global z-order (commands of equal z in the order they were queued, which is the
// visit order), merging consecutive triangle commands into one draw call:
//  - with the standard textured program, commands of the same blend share a draw call while
//    they use at most eight textures between them: each texture gets a unit, and each vertex
//    carries the unit it samples;
//  - with any other program, consecutive commands of the same texture, program and blend.
// The vertices and indices of one render() go to GL in one upload, into a vertex and an index
// buffer object that are reused from frame to frame (their storage only grows); GL state is set
// through the state cache, so nothing is set twice.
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
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Renderer
{
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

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
    /// The vertex as drawn: a queued vertex and the texture unit it samples, set when batched.
    struct BatchVertex
    {
        Vertex vertex;
        float textureUnit = 0.0f;
    };
    struct Queue
    {
        std::vector<Command> commands;
        /// In the order of the commands once render() has sorted them, so each batch draws one
        /// run of them, uploaded as they are.
        std::vector<BatchVertex> vertices;
        std::vector<std::uint16_t> indices;
    };

    /// One draw call, or (with no program) the custom command at `custom`.
    struct Batch
    {
        GLProgram* program = nullptr;
        BlendFunc blend;
        Texture2D* textures[gl::kBatchTextureUnits] = {};
        int textureCount = 0;
        std::uint32_t firstVertex = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::uint32_t vertexCount = 0;
        std::size_t custom = 0;
        /// Drawn with the standard textured program, so it may sample several textures.
        bool shared = false;
    };

    Queue& current() { return m_queues[m_depth]; }
    const Queue& current() const { return m_queues[m_depth]; }
    /// The unit `command` samples when it joins `batch`; -1 when it cannot join.
    int unitInBatch(const Batch& batch, const Command& command) const;
    /// Puts the vertices in the order of the (re-sorted) commands.
    void arrangeVertices(Queue& queue);
    void buildBatches(Queue& queue);
    void appendCommand(Batch& batch, Queue& queue, const Command& command, int unit);
    void uploadBatches(const Queue& queue);
    /// Copies `bytes` of `data` to the start of the buffer bound to `target`, growing its storage
    /// (`capacity` bytes) first when they do not fit.
    static void uploadInto(GLenum target, std::size_t& capacity, const void* data, std::size_t bytes);
    void drawBatch(const Batch& batch);
    void setVertexPointers(std::uint32_t firstVertex);
    /// The batch program with room for `units` textures (2, 4 or 8).
    GLProgram* batchProgram(int units);
    /// What draws a batch: the standard program for one texture, else the batch program of the
    /// fewest units that hold its textures.
    GLProgram* programFor(const Batch& batch);

    std::deque<Queue> m_queues;
    std::size_t m_depth = 0;
    std::vector<Batch> m_batches;
    /// Where arrangeVertices puts them before they take the queue's place.
    std::vector<BatchVertex> m_arrangedVertices;
    std::vector<std::uint16_t> m_batchIndices;
    RefPtr<GLProgram> m_batchPrograms[4];
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    std::size_t m_vertexCapacity = 0;
    std::size_t m_indexCapacity = 0;
    std::uint64_t m_bufferContext = 0;
    /// The first vertex the attribute pointers point at; unknown after a custom command.
    std::int64_t m_pointersAt = -1;
    std::uint32_t m_drawnBatches = 0;
    std::uint32_t m_drawnVertices = 0;
};

} // namespace engine
