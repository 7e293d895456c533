#pragma once
// Source texts of the built-in shader programs. Attribute and uniform names are the engine's
// standard ones (see GLProgram): a program written against them gets the matrices for free.
namespace engine::shaders {

/// Position (already in design units) times the projection; passes colour and texture coordinate.
extern const char* const kPositionTextureColorVert;
/// Texture sample times vertex colour.
extern const char* const kPositionTextureColorFrag;
/// The renderer's batches: like the two above, with a texture index per vertex that picks one of
/// the samplers "u_texture", "u_texture1" … "u_texture7" (units 0 … 7).
extern const char* const kBatchVert;
extern const char* const kBatchFrag;
/// Position times projection x model-view; one uniform colour "u_color".
extern const char* const kPositionUColorVert;
extern const char* const kPositionUColorFrag;

} // namespace engine::shaders
