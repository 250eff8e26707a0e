// The floor of this stack: a bare SDL window with the game's GL set-up
// (OpenGL ES 2 through EGL, 24-bit depth, the same window flags) that only
// clears the screen. Measured side by side with the game by run_bench.sh.
// It prints LS_DRAWN once its first frame is on screen.
//   --first-frame          print LS_FIRST_FRAME_NS (wall clock) after the first swap, then exit
//   --idle SECONDS         wait for events that long, print the CPU it took
//   --redraw FRAMES        clear and swap that many frames at 60 Hz, print CPU per frame
//   --textured             also draw one textured full-screen quad each frame
//   --size WxH             window size (default 1080x1920)
#include <GLES2/gl2.h>
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

double Cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec * 1e-6;
}

void PrintPeak() {
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f)) {
            if (std::strncmp(buf, "VmHWM:", 6) == 0) std::printf("LS_MEM %s", buf + 6);
        }
        std::fclose(f);
    }
}

GLuint TexturedQuadSetup() {
    const char* vs =
        "attribute vec2 p; varying vec2 uv; void main(){ uv = p * 0.5 + 0.5; gl_Position = vec4(p, "
        "0.0, 1.0); }";
    const char* fs =
        "precision mediump float; varying vec2 uv; uniform sampler2D t; void main(){ gl_FragColor "
        "= texture2D(t, uv * 4.0); }";
    auto compile = [](GLenum type, const char* src) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint prog = glCreateProgram();
    glAttachShader(prog, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(prog, compile(GL_FRAGMENT_SHADER, fs));
    glBindAttribLocation(prog, 0, "p");
    glLinkProgram(prog);
    glUseProgram(prog);
    std::vector<unsigned> pixels(256 * 256);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff2a5a30u + (i * 2654435761u >> 28);
    GLuint tex;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    GLuint buffer;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return prog;
}

}  // namespace

int main(int argc, char** argv) {
    bool firstFrame = false, textured = false;
    double idle = 0;
    int redraw = 0, w = 1080, h = 1920;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--first-frame")
            firstFrame = true;
        else if (a == "--textured")
            textured = true;
        else if (a == "--idle" && i + 1 < argc)
            idle = std::atof(argv[++i]);
        else if (a == "--redraw" && i + 1 < argc)
            redraw = std::atoi(argv[++i]);
        else if (a == "--size" && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &w, &h);
    }
    SDL_SetHintWithPriority("SDL_VIDEO_X11_FORCE_EGL", "1", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(0);
    if (textured) TexturedQuadSetup();
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.06f, 0.36f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (textured) glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        SDL_GL_SwapWindow(window);
    };
    frame();
    std::printf("LS_DRAWN\n");  // the first frame is on screen
    std::fflush(stdout);
    if (firstFrame) {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        std::printf("LS_FIRST_FRAME_NS %lld\n",
                    static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
        PrintPeak();
        return 0;
    }
    if (idle > 0) {
        const double c0 = Cpu();
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(idle);
        while (std::chrono::steady_clock::now() < end) {
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 250) && e.type == SDL_QUIT) break;
        }
        std::printf("LS_IDLE cpu=%.4f seconds=%.1f\n", Cpu() - c0, idle);
    }
    if (redraw > 0) {
        std::vector<double> per;
        double last = Cpu();
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; i < redraw; ++i) {
            frame();
            const double c = Cpu();
            per.push_back(c - last);
            last = c;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        std::vector<double> s = per;
        std::sort(s.begin(), s.end());
        double sum = 0;
        for (double x : s) sum += x;
        std::printf("LS_FRAMES n=%zu mean_ms=%.3f p99_ms=%.3f\n", s.size(), sum / s.size() * 1000.0,
                    s[std::min(s.size() - 1, static_cast<size_t>(s.size() * 0.99))] * 1000.0);
    }
    PrintPeak();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
