#pragma once
// Source texts of the built-in shader programs. Attribute and uniform names are the engine's
// standard ones (see GLProgram): a program written against them gets the matrices for free.
namespace engine::shaders {

/// Position (already in design units) times the projection; passes colour and texture coordinate.
extern const char* const kPositionTextureColorVert;
/// Texture sample times vertex colour.
extern const char* const kPositionTextureColorFrag;
/// Position times projection x model-view; one uniform colour "u_color".
extern const char* const kPositionUColorVert;
extern const char* const kPositionUColorFrag;

} // namespace engine::shaders
