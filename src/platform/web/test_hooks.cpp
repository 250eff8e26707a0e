// Read-only hooks of the page, for the browser test (tests/web/): where the
// engine shows a UI object or a world object, so that a test taps where a
// player would. Positions are drawable pixels from the bottom-left, as the
// engine gives them; the page's canvas maps them to its own points. Each
// answer is JSON, valid until the next call.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/web/page.h"

namespace {

std::string answer;

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out + "\"";
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

}  // namespace

// {"scene": name, "frames": frames run, "width": w, "height": h}
extern "C" EMSCRIPTEN_KEEPALIVE const char* ls_hook_state() {
    platform::Engine* e = platform::web::ConnectedEngine();
    if (!e) return "null";
    answer =
        "{\"scene\":" + Quoted(e->sceneName()) + ",\"frames\":" + std::to_string(e->frameCount()) +
        ",\"width\":" + Number(e->ScreenWidth()) + ",\"height\":" + Number(e->ScreenHeight()) + "}";
    return answer.c_str();
}

// {"x", "y", "w", "h", "shown"} of the UI object at the path; null when none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ls_hook_ui_rect(const char* path) {
    platform::Engine* e = platform::web::ConnectedEngine();
    const platform::SceneObject* o = e ? e->Find(path) : nullptr;
    if (!o) return "null";
    const platform::Vec4 r = e->UiScreenRect(*o);
    answer = "{\"x\":" + Number(r.x) + ",\"y\":" + Number(r.y) + ",\"w\":" + Number(r.z) +
             ",\"h\":" + Number(r.w) + ",\"shown\":" + (o->ActiveInHierarchy() ? "true" : "false") +
             "}";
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
        answer += "{\"name\":" + Quoted(o->name()) + ",\"x\":" + Number(p.x) +
                  ",\"y\":" + Number(p.y) + ",\"depth\":" + Number(p.z) + "}";
    }
    answer += "]";
    return answer.c_str();
}
