#pragma once

namespace engine {

// How a pattern shot releases its bullets: bursts of bullets fanned over a spread angle about
// the aim direction, one burst every interval.
struct ShotPattern {
    // Bullets in one burst. With a spread below 360 degrees they are spaced evenly from one edge
    // to the other (a single bullet goes straight); with 360 or more they make a ring whose first
    // bullet goes straight and none is doubled.
    int bulletsPerBurst = 1;
    float spreadAngle = 0.0f;
    int burstCount = 1;
    // Scaled seconds between the starts of two bursts; 0 releases every burst at once.
    float burstInterval = 0.1f;
    // Units a second along the bullet's heading.
    float bulletSpeed = 5.0f;
};

}  // namespace engine
