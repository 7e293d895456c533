#pragma once
// The hash of the game state that a replay must reproduce: the saved progress (levels, coins,
// diamonds, stages, owned vehicles and maps, switches), the run (mode, stage, score, coins,
// revives), the screens on every scene, and the live actors with their positions and lives.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class Node;
}

namespace ruvo {
class GameActor;
class UIScreen;
} // namespace ruvo

namespace session {

/// The node that shows where an actor is: the picture that its physics body moves (balls, bosses,
/// satellites, coins, props, bullets), else the actor's own node (the vehicle).
engine::Node* actorPlace(ruvo::GameActor& actor);

/// Every screen (layer or dialog) on the scenes of the scene manager's stack, bottom first.
std::vector<ruvo::UIScreen*> screensOnStack();

/// The state as canonical text, one item a line; positions in hundredths of a design unit.
std::string describeGameState();
/// FNV-1a (64 bits) of describeGameState().
std::uint64_t gameStateHash();
/// Sixteen lower-case hex digits.
std::string hashText(std::uint64_t hash);
/// The readable class name of a screen, actor or node ("UIGameOver").
std::string classNameOf(const std::type_info& type);

} // namespace session
