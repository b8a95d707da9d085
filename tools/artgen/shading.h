// Lighting shared by every picture: one light from the top left, over the viewer's shoulder.
#pragma once

#include <optional>

#include "tools/artkit/canvas.h"

// The light's direction (unit vector, z towards the viewer).
inline constexpr double kLightX = -0.52, kLightY = -0.62, kLightZ = 0.588;

// A lit ball seen from above: `base` is its colour in full light, `dark` its
// shadow side. The ball may be squashed (sx, sy scale its axes) and tilted by
// `angle` radians. Returns nothing outside the ball.
std::optional<Tone> ball_shade(double x, double y, double cx, double cy, double radius, Tone base, Tone dark,
                               double sx = 1, double sy = 1, double angle = 0);

// Light falling on a surface whose unit normal is (nx, ny, nz): 0 unlit to 1 facing the light.
double lambert(double nx, double ny, double nz);

// A raised edge lit from the top left: how much to brighten (positive) or
// darken (negative) a point `depth` pixels inside a shape whose outward edge
// normal there is (nx, ny); zero beyond `width` pixels from the edge.
double bevel(double depth, double nx, double ny, double width);
