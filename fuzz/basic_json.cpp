// Typed text reader on random text: never crashes, and whatever reads writes back to an equal tree;
// with small limits too (so that inputs reach them), where a refusal names the limit and whatever
// reads within them writes back to a text that reads within them.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/BasicJSon.h"

namespace {

// Each input is read twice, first with small limits and then without any passed in. The bounded
// pass asks that a refusal carries a message and that the text of an accepted tree is accepted
// again under the same limits. The second pass writes the tree, reads that text back, compares the
// two trees node by node and compares a second write with the first. Errors are asked for through
// static calls that name no tree, so each question has to follow the read it is about. A broken
// expectation prints the texts involved and aborts, which the fuzzer records as a crash.
[[noreturn]] void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "basic_json fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// Expects two nodes already known to have the same type, since only x's type picks the case.
// Floating values are compared by bit pattern: a NaN equals itself when its bits survive, while
// 0.0 and -0.0 count as different. Types without a case give true here, and SameTree compares the
// children of nodes and arrays.
bool SameValue(const BasicJSon& x, const BasicJSon& y) {
    auto fbits = [](float f) { return std::bit_cast<uint32_t>(f); };
    switch (x.GetType()) {
        case BasicJSon::JSon_Bool:
            return x.GetBool("", false) == y.GetBool("", false);
        case BasicJSon::JSon_Int:
            return x.GetInt("", 0) == y.GetInt("", 0);
        case BasicJSon::JSon_Long:
            return x.GetLong("", 0) == y.GetLong("", 0);
        case BasicJSon::JSon_String:
            return x.GetString("", "") == y.GetString("", "");
        case BasicJSon::JSon_Float:
            return fbits(x.GetFloat("", 0)) == fbits(y.GetFloat("", 0));
        case BasicJSon::JSon_Double:
            return std::bit_cast<uint64_t>(x.GetDouble("", 0)) == std::bit_cast<uint64_t>(y.GetDouble("", 0));
        case BasicJSon::JSon_Vector2: {
            auto a = x.GetVector2("");
            auto b = y.GetVector2("");
            return fbits(a.x) == fbits(b.x) && fbits(a.y) == fbits(b.y);
        }
        case BasicJSon::JSon_Vector3: {
            auto a = x.GetVector3("");
            auto b = y.GetVector3("");
            return fbits(a.x) == fbits(b.x) && fbits(a.y) == fbits(b.y) && fbits(a.z) == fbits(b.z);
        }
        case BasicJSon::JSon_Quaternion: {
            auto a = x.GetQuaternion("");
            auto b = y.GetQuaternion("");
            return fbits(a.x) == fbits(b.x) && fbits(a.y) == fbits(b.y) && fbits(a.z) == fbits(b.z) &&
                   fbits(a.w) == fbits(b.w);
        }
        default:
            return true;
    }
}

bool SameTree(const BasicJSon& a, const BasicJSon& b) {
    // An explicit stack of pairs replaces recursion, so a deeply nested input cannot exhaust the
    // call stack during the comparison.
    std::vector<std::pair<const BasicJSon*, const BasicJSon*>> pending{{&a, &b}};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        // The type test comes before SameValue, and the short circuit keeps values of different
        // types from reaching it.
        if (x->GetName() != y->GetName() || x->GetType() != y->GetType() ||
            x->GetArrayType() != y->GetArrayType() || x->GetHashcode() != y->GetHashcode() ||
            !SameValue(*x, *y)) {
            return false;
        }
        if (x->IsNode() || x->IsArray()) {
            const auto* xs = x->IsNode() ? x->GetNodesChildren("") : x->GetArrayElements("");
            const auto* ys = y->IsNode() ? y->GetNodesChildren("") : y->GetArrayElements("");
            // The sizes must match before the loop, which uses one index for both lists.
            if (xs->size() != ys->size()) return false;
            for (size_t i = 0; i < xs->size(); ++i) pending.push_back({(*xs)[i].get(), (*ys)[i].get()});
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Fail prints with fprintf, so its report still appears once the engine log is kept off
    // stderr.
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        const BasicJSon::ReadLimits small{.textBytes = 4096, .depth = 6, .objects = 48};
        std::unique_ptr<BasicJSon> bounded = BasicJSon::CreateFromText(text, small);
        if (BasicJSon::WasThereAnError()) {
            if (BasicJSon::GetSourceError().Message.empty()) Fail("a refusal without a source error", text);
        } else if (bounded) {
            const std::string written = bounded->OutputText(true);
            BasicJSon::CreateFromText(written, small);
            if (BasicJSon::WasThereAnError())
                Fail("a tree within the limits is written beyond them",
                     written + "\n" + BasicJSon::GetErrorString());
        }
    }
    std::unique_ptr<BasicJSon> tree = BasicJSon::CreateFromText(text);
    const bool failed = BasicJSon::WasThereAnError();
    if (failed && BasicJSon::GetErrorString().empty()) Fail("an error without a report", text);
    if (!tree) return 0;
    (void)tree->OutputText(false);
    // A read that reported an error may still hand back a tree. It has been written once above to
    // exercise the writer, but only a tree read without errors has to survive the round trip.
    if (failed) return 0;

    const std::string written = tree->OutputText(true);
    if (written.empty())
        Fail("a tree that read cannot be written", text + "\n" + BasicJSon::GetErrorString());
    std::unique_ptr<BasicJSon> again = BasicJSon::CreateFromText(written);
    if (!again || BasicJSon::WasThereAnError()) {
        Fail("written text does not read back", written + "\n" + BasicJSon::GetErrorString());
    }
    if (!SameTree(*tree, *again)) Fail("the tree read back differs", text + "\n" + written);
    // The trees are equal by now, so a difference here means the writer depends on something
    // SameTree does not compare.
    if (again->OutputText(true) != written) Fail("the second write differs", written);
    return 0;
}
