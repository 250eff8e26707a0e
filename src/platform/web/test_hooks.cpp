// Read-only hooks of the page, for the browser test (tests/web/) and the
// browser benchmark: where the engine shows a UI object or a world object, so
// that a test taps where a player would. Only the test build has them
// (LS_WEB_TEST_HOOKS, with test_hooks.js around them on the page's side); the
// player's build exports none. Positions are drawable pixels from the
// bottom-left, as the engine gives them; the page's canvas maps them to its
// own points. Each answer is JSON, valid until the next call.
#ifdef LS_TEST_HOOKS
#include <emscripten.h>

#include <string>

#include "platform/web/hook_json.h"
#include "platform/web/page.h"

namespace {

std::string answer;

using platform::web::JsonNumber;
using platform::web::JsonString;

}  // namespace

// {"scene": name, "frames": frames run, "width": w, "height": h}
extern "C" EMSCRIPTEN_KEEPALIVE const char* ls_hook_state() {
    platform::Engine* e = platform::web::ConnectedEngine();
    if (!e) return "null";
    answer = "{\"scene\":" + JsonString(e->sceneName()) +
             ",\"frames\":" + std::to_string(e->frameCount()) +
             ",\"width\":" + JsonNumber(e->ScreenWidth()) +
             ",\"height\":" + JsonNumber(e->ScreenHeight()) + "}";
    return answer.c_str();
}

// {"x", "y", "w", "h", "shown"} of the UI object at the path; null when none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ls_hook_ui_rect(const char* path) {
    platform::Engine* e = platform::web::ConnectedEngine();
    const platform::SceneObject* o = e ? e->Find(path) : nullptr;
    if (!o) return "null";
    const platform::Vec4 r = e->UiScreenRect(*o);
    answer = "{\"x\":" + JsonNumber(r.x) + ",\"y\":" + JsonNumber(r.y) +
             ",\"w\":" + JsonNumber(r.z) + ",\"h\":" + JsonNumber(r.w) +
             ",\"shown\":" + (o->ActiveInHierarchy() ? "true" : "false") + "}";
    return answer.c_str();
}

// [{"name", "x", "y", "depth"}] of the shown root objects whose names start
// with the prefix, as the camera at cameraPath sees their centres.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ls_hook_objects(const char* prefix,
                                                            const char* cameraPath) {
    platform::Engine* e = platform::web::ConnectedEngine();
    const platform::SceneObject* camera = e ? e->Find(cameraPath) : nullptr;
    if (!camera || !camera->camera()) return "null";
    const std::string start(prefix);
    answer = "[";
    for (const platform::SceneObject* o : e->roots()) {
        if (!o->ActiveInHierarchy() || o->name().compare(0, start.size(), start) != 0) continue;
        const platform::Vec3 p = e->WorldToScreenPoint(*camera, o->Position());
        if (answer.size() > 1) answer += ",";
        answer += "{\"name\":" + JsonString(o->name()) + ",\"x\":" + JsonNumber(p.x) +
                  ",\"y\":" + JsonNumber(p.y) + ",\"depth\":" + JsonNumber(p.z) + "}";
    }
    answer += "]";
    return answer.c_str();
}

#endif  // LS_TEST_HOOKS
