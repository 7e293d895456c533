#include "tools/artgen/Art.h"

#include <cairo.h>

namespace artgen {

bool generateAll(Output& out) {
  drawBalls(out);
  drawBosses(out);
  drawVehicles(out);
  drawEffects(out);
  drawSkills(out);
  drawMaps(out);
  drawUiKit(out);
  return out.finish();
}

}  // namespace artgen
