/*
 * Times nested scopes and, when PH_TRACE is set, prints those over 0.3 ms for a frame over 9 ms.
 * Entries are added as scopes open, so parents come before children, and get their time as scopes
 * close. frameEnd empties the list that open scopes index into, so it must run with none open.
 */
#pragma once
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>
namespace engine::trace {
struct Entry { std::string what; double ms; int depth; };
inline std::vector<Entry>& entries() { static std::vector<Entry> e; return e; }
inline int& depth() { static int d = 0; return d; }
struct Scope {
    std::string what; std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now(); size_t index;
    /* An index stays valid when nested scopes make the vector reallocate. */
    explicit Scope(std::string w) : what(std::move(w)) { index = entries().size(); entries().push_back({what, 0, depth()++}); }
    ~Scope() { --depth(); entries()[index].ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); }
};
inline void frameEnd(double ms, const std::string& label) {
    static bool on = std::getenv("PH_TRACE") != nullptr;
    if (on && ms > 9.0) {
        std::fprintf(stderr, "FRAME %.2f ms %s\n", ms, label.c_str());
        for (const Entry& e : entries()) if (e.ms > 0.3) std::fprintf(stderr, "  %*s%s %.2f\n", e.depth * 2, "", e.what.c_str(), e.ms);
    }
    entries().clear();
}
}
#define TRACE_CAT2(a, b) a##b
#define TRACE_CAT(a, b) TRACE_CAT2(a, b)
#define TRACE(name) ::engine::trace::Scope TRACE_CAT(traceScope, __LINE__)(name)
