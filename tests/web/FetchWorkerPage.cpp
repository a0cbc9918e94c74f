// A page that runs the browser build's web requests against the test's loopback server: each
// case is one GET through WebWorker, and each answer is printed as one "case ..." line for
// fetch_test.py to read. The cases are the desktop tests' (tests/engine/net/WebRequestsTest.cpp).
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/ConfinedFolder.h"
#include "engine/net/WebTarget.h"
#include "engine/net/WebWorker.h"

namespace {

using engine::WebRequest;

struct Case {
    const char* name;
    WebRequest request;
};

std::unique_ptr<engine::WebWorker> worker;
std::vector<Case> cases;
std::size_t answered = 0;

void Deliver() {
    for (auto& [id, response] : worker->TakeCompleted()) {
        std::printf("case %s error=%s http=%ld bytes=%zu header=%s message=%s\n", cases[id].name,
                    std::string(engine::ToString(response.error)).c_str(), response.httpCode, response.body.size(),
                    response.Header("X-Sandbox").c_str(), response.message.c_str());
        if (++answered == cases.size()) {
            std::printf("all answered\n");
            emscripten_cancel_main_loop();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string server = argc > 1 ? argv[1] : "";
    cases = {
        {"hello", {.url = server + "/hello"}},
        {"missing", {.url = server + "/missing"}},
        {"slow", {.url = server + "/slow", .timeoutSeconds = 0.5}},
        {"big", {.url = server + "/big", .maxResponseBytes = 1000}},
        {"big-unannounced", {.url = server + "/big-unannounced", .maxResponseBytes = 1000}},
        {"closed-port", {.url = "http://127.0.0.1:9/"}},
    };
    worker = engine::WebWorker::Start();
    const engine::ConfinedFolder nothing("/");
    for (std::size_t id = 0; id < cases.size(); ++id) {
        engine::WebTarget target = engine::WebTarget::Classify(nothing, cases[id].request.url);
        if (target.remote) worker->Submit({id, cases[id].request, std::move(target)});
        else worker->Post(id, std::move(target.refusal));
    }
    emscripten_set_main_loop(Deliver, 0, 0);
}
