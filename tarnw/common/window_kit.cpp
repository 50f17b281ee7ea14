#include "window_kit.h"

WindowFactories& TheWindowFactories() {
  static WindowFactories factories;
  return factories;
}
