#pragma once
// The collision category bits and masks of every body of a run. Two fixtures meet only when each
// one's mask holds the other's category; the group index is always 0.
//
// Bits 32 and 64 appear in masks but no body carries them. No mask holds `Inert`, so a body of
// that category meets nothing: an actor that is rolling in, dead or reliving.
#include <cstdint>

struct PhysicsCategory
{
    // [SECTION] Categories
    static constexpr std::uint16_t Hero = 1;
    static constexpr std::uint16_t Ball = 2;
    static constexpr std::uint16_t Floor = 4;
    static constexpr std::uint16_t Frame = 8; ///< ceiling and side walls
    static constexpr std::uint16_t Bullet = 16;
    static constexpr std::uint16_t Boss = 128; ///< bosses and satellites
    static constexpr std::uint16_t Prop = 256;
    static constexpr std::uint16_t Inert = 512;

    // [SECTION] Masks
    static constexpr std::uint16_t FrameMask = 323;        ///< vehicle, balls, 64, props
    static constexpr std::uint16_t BallInitMask = 1;       ///< a newly built ball
    static constexpr std::uint16_t BallMoveMask = 21;      ///< vehicle, floor, bullets
    static constexpr std::uint16_t BallFreeMoveMask = 29;  ///< vehicle, floor, frame, bullets
    static constexpr std::uint16_t BossMask = 17;          ///< vehicle, bullets
    static constexpr std::uint16_t HeroMask = 494;         ///< balls, floor, frame, 32, 64, bosses, props
    static constexpr std::uint16_t BulletMask = 130;       ///< balls, bosses
    static constexpr std::uint16_t SatelliteMask = 1;      ///< vehicle
    static constexpr std::uint16_t PropInitMask = 12;      ///< floor, frame
    static constexpr std::uint16_t PropMoveMask = 13;      ///< vehicle, floor, frame
};
