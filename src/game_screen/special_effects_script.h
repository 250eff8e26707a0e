#pragma once
// Holds the explosion's particle template. The most recently created holder
// is Instance; a second live holder is reported in the log. Clones draw on the
// sorting layer "Galaxy" at order -50 and are removed after the template's
// particle lifetime.
#include <string>

#include "platform/component.h"
#include "platform/math.h"

class SpecialEffectsScript : public platform::Component {
  public:
    static SpecialEffectsScript* Instance;  // the most recently created holder

    ~SpecialEffectsScript() override;
    void Awake() override;

    void Explosion(const platform::Vec3& position);

    // Instance when its object is still in the scene, else nullptr.
    static SpecialEffectsScript* LiveInstance();

    std::string fireEffect;  // template path of the explosion, set by the scene

    // The sorting layers the game's effects name, as the renderer's layer numbers.
    static int SortingLayer(const std::string& name);

  private:
    int fireSortingLayer = 0;
    int fireSortingOrder = 0;
};
