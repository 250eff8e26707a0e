#include "scenes/demo_scene.h"

#include <cstdio>
#include <string>

namespace scenes {
namespace {

class Spinner : public platform::Component {
  public:
    void Update() override {
        object().Rotate({0, 1, 0}, 90.0f * engine().deltaTime());
        logTime_ -= engine().deltaTime();
        if (logTime_ <= 0.0f) {
            logTime_ = 0.5f;
            char line[64];
            std::snprintf(line, sizeof line, "Spin %.1f", object().LocalEuler().y);
            engine().log().Line(line);
        }
    }

  private:
    float logTime_ = 0.0f;  // seconds until the next log line
};

}  // namespace

void RegisterDemoScene(platform::Engine& engine) {
    engine.RegisterScene("Demo", [](platform::Engine& e) {
        platform::SceneObject* cam = e.CreateObject("Main Camera");
        cam->AddCamera().background = {0.05f, 0.35f, 0.15f, 1.0f};
        cam->SetLocalPosition({0, 200, 0});
        cam->SetLocalEuler({90, 0, 0});
        platform::SceneObject* card = e.CreateObject("Card");
        card->AddRenderer(platform::MeshKind::RoundedBox).materials.resize(3);
        card->SetLocalScale({1.15f, 1.15f, 0.0115f});
        card->AddComponent<Spinner>();
    });
}

}  // namespace scenes
