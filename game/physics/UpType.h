#pragma once

/// Which side leads after each world step, for one actor's body link.
enum class UpType : int
{
    None = 0,           ///< no copying: a dead, bombed or pooled actor
    NodeDrivesBody = 1, ///< the node's position and rotation are written into the body
    BodyDrivesNode = 2, ///< the body's position and angle are written into the node
};
