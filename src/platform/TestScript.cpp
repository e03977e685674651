// The developers' micro-benchmarks.
#include "platform/TestScript.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <list>

#include "ai/AIChat.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "framework/ExtendedSave.h"
#include "input_ui/QuitButton.h"

// Update steps a small state machine and, at its running step, hands the selected number to
// RunBenchmark. That prepares the data for one case and passes each workload to Member, which
// times it, stores the result in m_LastResults and prints it. Everything happens synchronously
// inside one Update, so the frame lasts until the final workload has ended. What a workload
// prepares inside its lambda counts towards its time; what the case prepares around it does not.
ENGINE_REGISTER_COMPONENT(TestScript)

namespace {
using Clock = std::chrono::steady_clock;

// A count of zero or less gives an empty string; Repeat("ab", 3) gives "ababab".
std::string Repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Range(5) gives 0, 1, 2, 3, 4, so a size that is a multiple of five holds exactly one fifth
// multiples of five. The size must not be negative, as the cast would turn it into a huge count.
std::vector<int> Range(int size) {
    std::vector<int> v(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) v[static_cast<size_t>(i)] = i;
    return v;
}
}  // namespace

void TestScript::DescribeFields(engine::FieldTable<TestScript>& f) {
    ENGINE_FIELD(f, m_TypeToTest);
}

// The selection is read afresh on each call. Switching to another benchmark before the running
// step therefore runs the new one, while going back to Update_None freezes m_CurrentTest at the
// step it had reached.
void TestScript::Update() {
    if (m_TypeToTest == TestTypes::Update_None) return;
    switch (m_CurrentTest) {
        case DoTestTypes::Do_None:
            m_CurrentTest = DoTestTypes::Do_Enable;
            break;
        case DoTestTypes::Do_Enable:
            m_CurrentTest = DoTestTypes::Do_DoTest;
            break;
        case DoTestTypes::Do_DoTest:
            // The state moves on before the work starts, so an exception leaving RunBenchmark
            // would not make the next frame run the same benchmark again.
            m_CurrentTest = DoTestTypes::Do_Disable;
            // The enumerators count up from Update_None at 0, so the cast gives the case number:
            // Update_TestListRemoval is 1 and Update_StringCompare is 20. Reordering them would
            // change which case runs.
            RunBenchmark(static_cast<int>(m_TypeToTest));
            break;
        case DoTestTypes::Do_Disable:
            m_TypeToTest = TestTypes::Update_None;
            m_CurrentTest = DoTestTypes::Do_None;
            break;
    }
}

// A forced collection is nothing here: memory is freed as it goes.
void TestScript::Member(const std::string& name, const std::function<void()>& work) {
    // A steady clock does not jump when the system time is adjusted, so the difference cannot be
    // negative. It is read again before anything is stored or printed, which keeps the logging out
    // of the figure.
    const auto start = Clock::now();
    work();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    m_LastResults.emplace_back(name, ms);
    // snprintf cuts a longer line to 159 characters and the terminator; m_LastResults still holds
    // the full name.
    char line[160];
    std::snprintf(line, sizeof line, "%s %.3f", name.c_str(), ms);
    engine::Log::Info(line, "TestScript");
    std::printf("%s\n", line);
    // Flushed for each line, so a result shows as soon as its workload ends even where stdout is
    // buffered.
    std::fflush(stdout);
}

void TestScript::RunBenchmark(int type) {
    // The range test comes before the clear, so a number outside 1 to 20 leaves the previous
    // results in place.
    if (type < 1 || type > 20) return;
    m_LastResults.clear();
    // One running sum, not reset between runs. Booleans add 0 or 1, and the callers cut floats to
    // whole numbers first.
    auto sink = [this](long long v) { m_Sink = m_Sink + v; };
    // Case 1's workloads hold this vector by reference, which lets the loop there refill it
    // between them.
    std::vector<int> list;
    // The pass loops sit inside the workload, so the indirect call through std::function is paid
    // once for each workload and not once for each pass.
    auto timed = [&](const std::string& name, std::function<void()> work) { Member(name, work); };
    auto notFive = [](int v) { return v % 5 != 0; };
    auto isFive = [](int v) { return v % 5 == 0; };

    switch (type) {
        case 1: {
            const int size = 1000000;
            // A table of ways to remove the multiples of five, so that one loop can set up, time
            // and check them alike.
            auto members = std::vector<std::pair<const char*, std::function<void()>>>{
                {"TestList1",
                 [&] {
                     // Going from the end, an erase shifts only elements already checked. Going
                     // forwards, the element after an erased one would slide into index i and be
                     // skipped by the increment. The index is signed so that it can pass below 0
                     // and end the loop.
                     for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
                         if (list[static_cast<size_t>(i)] % 5 == 0) list.erase(list.begin() + i);
                 }},
                {"TestList2",
                 [&] {
                     // Nothing is reserved, so the time includes the reallocations as kept grows,
                     // and the move that replaces the old list.
                     std::vector<int> kept;
                     for (size_t i = 0; i < list.size(); ++i)
                         if (list[i] % 5 != 0) kept.push_back(list[i]);
                     list = std::move(kept);
                 }},
                {"TestList3",
                 [&] {
                     std::vector<int> kept;
                     for (size_t i = 0; i < list.size(); ++i) {
                         // Reads the element once for both the test and the push, where TestList2
                         // indexes the list twice.
                         const int v = list[i];
                         if (v % 5 != 0) kept.push_back(v);
                     }
                     list = std::move(kept);
                 }},
                {"TestList4", [&] { std::erase_if(list, isFive); }},
                {"TestList5",
                 [&] {
                     std::vector<int> found;
                     std::copy_if(list.begin(), list.end(), std::back_inserter(found), notFive);
                     list = std::move(found);
                 }},
                {"TestList6",
                 [&] {
                     // The full copy is made inside the workload, so the figure covers copying as
                     // well as filtering.
                     const std::vector<int> array(list.begin(), list.end());
                     std::vector<int> kept;
                     for (int v : array)
                         if (v % 5 != 0) kept.push_back(v);
                     list = std::move(kept);
                 }},
                {"TestList8", [&] { std::erase_if(list, isFive); }},
                {"TestList9", [&] { std::erase_if(list, CheckListValue); }},
            };
            for (auto& [name, work] : members) {
                // Each workload leaves no multiples of five behind, so without a refill the next
                // would have nothing to remove. The refill happens outside the timed call.
                list = Range(size);
                // TestList1 removes by index, quadratic at this size: it is run on a tenth of it.
                if (std::string_view(name) == "TestList1") list = Range(size / 10);
                timed(name, work);
                // A full list shrinks from 1,000,000 to 800,000 elements, and TestList1's shorter
                // one from 100,000 to 80,000.
                sink(static_cast<long long>(list.size()));
            }
            break;
        }
        case 2:
        case 3: {
            // Both cases run the same four ways of joining three texts and differ only in the
            // lengths. In the large one b has 10 + 52 + 6 = 68 characters and c has 5 + 159 = 164.
            const bool large = type == 3;
            const std::string a =
                large ? Repeat("Whhhhhopppsdgfdsffffffffffffffffffffffffffffffffffffffffffffpp", 17)
                      : "Whhhhhoppppp";
            const std::string b = large ? "bahabahabf" + std::string(52, 'd') + "ahabah" : "bahabahabahabah";
            const std::string c = large ? "chapf" + std::string(159, 'd') : "chap";
            const int n = 1000000;
            timed("TextTest1", [&] {
                // a + b makes a temporary that the second + can extend, and the result is thrown
                // away in each pass.
                for (int i = 0; i < n; ++i) sink(static_cast<long long>((a + b + c).size()));
            });
            timed("TextTest2", [&] {
                // Sized for the three texts and the terminator, so nothing is cut. snprintf
                // returns the length without the terminator, which is the same number the other
                // workloads add.
                std::vector<char> buffer(a.size() + b.size() + c.size() + 1);
                for (int i = 0; i < n; ++i)
                    sink(std::snprintf(buffer.data(), buffer.size(), "%s%s%s", a.c_str(), b.c_str(),
                                       c.c_str()));
            });
            timed("TextTest3", [&] {
                for (int i = 0; i < n; ++i) {
                    std::string builder;
                    // One reservation covers all three appends, but the builder is new in each
                    // pass, so a text too long for the string's inline storage costs an allocation
                    // every time.
                    builder.reserve(a.size() + b.size() + c.size());
                    builder += a;
                    builder += b;
                    builder += c;
                    sink(static_cast<long long>(builder.size()));
                }
            });
            timed("TextTest4", [&] {
                std::string builder;
                for (int i = 0; i < n; ++i) {
                    // Clearing keeps the storage in practice, so later passes append without
                    // allocating. That is the difference from TextTest3.
                    builder.clear();
                    builder += a;
                    builder += b;
                    builder += c;
                    sink(static_cast<long long>(builder.size()));
                }
            });
            break;
        }
        case 4:
        case 5: {
            // Each workload ends with 3 * n characters: 3,000 for case 4 and 300,000 for case 5.
            const int n = type == 4 ? 1000 : 100000;
            timed("CumulativeTextTest1", [&] {
                std::string text;
                // The first + copies the whole text so far, so the total work grows with the
                // square of n. For n = 1000 the copies add up to about 1.5 million characters, for
                // 100000 to about 15 billion.
                for (int i = 0; i < n; ++i) text = text + "A" + "B" + "C";
                sink(static_cast<long long>(text.size()));
            });
            timed("CumulativeTextTest2", [&] {
                std::string text;
                std::vector<char> buffer;
                for (int i = 0; i < n; ++i) {
                    // Room for three new letters and the terminator. The output needs its own
                    // buffer because snprintf may not write over a string it is reading.
                    buffer.resize(text.size() + 4);
                    std::snprintf(buffer.data(), buffer.size(), "%s%s%s%s", text.c_str(), "A", "B", "C");
                    text.assign(buffer.data(), text.size() + 3);
                }
                sink(static_cast<long long>(text.size()));
            });
            timed("CumulativeTextTest3", [&] {
                std::string builder;
                // The final length is known, so the appends never reallocate and the work grows in
                // step with n.
                builder.reserve(static_cast<size_t>(n) * 3);
                for (int i = 0; i < n; ++i) {
                    builder += "A";
                    builder += "B";
                    builder += "C";
                }
                // Copying the builder into a separate string is counted in the time.
                sink(static_cast<long long>(std::string(builder).size()));
            });
            break;
        }
        case 6: {
            // Volatile forces the coordinates to be loaded in each pass, so the distance cannot be
            // worked out once and reused.
            volatile float ax = 100, ay = 100, az = 100, bx = 15300, by = -9100, bz = 54100;
            // Gives the largest difference along one axis. Here the differences are 15200, 9200
            // and 54000, so the result is 54000.
            auto box = [&] {
                return std::max(std::abs(ax - bx), std::max(std::abs(ay - by), std::abs(az - bz)));
            };
            timed("TestRangeBox1", [&] {
                for (int i = 0; i < 1000000; ++i) sink(static_cast<long long>(box()));
            });
            timed("TestRangeBox2", [&] {
                for (int i = 0; i < 1000000; ++i) sink(static_cast<long long>(box()));
            });
            for (const char* name : {"TestRangeBox3", "TestRangeBox4"})
                timed(name, [&] {
                    // The counter is volatile because an empty loop over a plain one could be
                    // removed altogether. The figure is the cost of counting alone.
                    for (volatile int i = 0; i < 1000000; i = i + 1) {
                    }
                });
            // Empty workloads, which show what the timing call itself costs.
            for (const char* name : {"TestRangeBox5", "TestRangeBox6"}) timed(name, [] {});
            timed("TestRangeRadius", [&] {
                for (int i = 0; i < 1000000; ++i) {
                    // The squared distance, with no root taken. It comes to about 3.23 billion,
                    // too large for a 32-bit int but not for the long long handed to sink.
                    const float dx = ax - bx, dy = ay - by, dz = az - bz;
                    sink(static_cast<long long>(dx * dx + dy * dy + dz * dz));
                }
            });
            break;
        }
        case 7: {
            const int n = 10000000;
            // Both workloads read the same position; this one takes the extra step through the
            // game object.
            timed("GetTransformViaObject", [&] {
                for (int i = 0; i < n; ++i)
                    sink(static_cast<long long>(GetGameObject()->GetTransform()->GetPosition().x));
            });
            timed("GetTransform", [&] {
                for (int i = 0; i < n; ++i) sink(static_cast<long long>(GetTransform()->GetPosition().x));
            });
            break;
        }
        case 8: {
            const int n = 100000;
            // Only the comparison with null is used, so the case also runs on an object that has
            // no ExtendedSave. The two workloads differ in where the lookup starts: the game
            // object or this component.
            timed("GetComponentGameObject", [&] {
                for (int i = 0; i < n; ++i) sink(GetGameObject()->GetComponent<ExtendedSave>() != nullptr);
            });
            timed("GetComponentComp", [&] {
                for (int i = 0; i < n; ++i) sink(GetComponent<ExtendedSave>() != nullptr);
            });
            break;
        }
        case 9: {
            // The same number of passes asks for a name through the object, the component and the
            // transform. Taking the size makes use of each result without printing it.
            const int n = 10000000;
            timed("GetNameTestGameObject", [&] {
                for (int i = 0; i < n; ++i) sink(static_cast<long long>(GetGameObject()->GetName().size()));
            });
            timed("GetNameTestComp", [&] {
                for (int i = 0; i < n; ++i) sink(static_cast<long long>(GetName().size()));
            });
            timed("GetNameTestTransform", [&] {
                for (int i = 0; i < n; ++i) sink(static_cast<long long>(GetTransform()->GetName().size()));
            });
            break;
        }
        case 10: {
            const int n = 10000000;
            timed("GetIDTestGameObject", [&] {
                for (int i = 0; i < n; ++i) sink(GetGameObject()->GetInstanceID());
            });
            timed("GetIDTestComp", [&] {
                for (int i = 0; i < n; ++i) sink(GetInstanceID());
            });
            timed("GetIDTestTransform", [&] {
                for (int i = 0; i < n; ++i) sink(GetTransform()->GetInstanceID());
            });
            break;
        }
        case 11: {
            // Passes times size is 1,000,000 in each pair, so the runs read equally many elements
            // and differ in how long each inner loop is. The names repeat for each pair, so the 15
            // results can be told apart only by their order.
            for (const auto& run :
                 {std::pair{100000, 10}, {10000, 100}, {1000, 1000}, {100, 10000}, {10, 100000}}) {
                // Named copies: lambdas may not capture structured bindings on every compiler.
                const int size = run.first;
                const int n = run.second;
                const std::vector<int> values = Range(size);
                timed("TestListAccessFor", [&] {
                    for (int p = 0; p < n; ++p)
                        for (size_t i = 0; i < values.size(); ++i) sink(values[i]);
                });
                timed("TestListAccessForeach", [&] {
                    for (int p = 0; p < n; ++p)
                        for (int v : values) sink(v);
                });
                timed("TestListAccessWhile", [&] {
                    for (int p = 0; p < n; ++p) {
                        size_t i = 0;
                        while (i < values.size()) sink(values[i++]);
                    }
                });
            }
            break;
        }
        case 12: {
            const int n = 10000;
            timed("TestToStringCalled", [&] {
                for (int i = 0; i < n; ++i) {
                    // to_string writes a double with six decimals, so the text is
                    // "[10.123000,9,(1.00, 2.00, 3.00)", 31 characters long.
                    const std::string text =
                        "[" + std::to_string(10.123) + "," + std::to_string(9) + "," + "(1.00, 2.00, 3.00)";
                    sink(static_cast<long long>(text.size()));
                }
            });
            timed("TestToStringNotCalled", [&] {
                // One stack buffer serves all passes without a heap string. %g drops the trailing
                // zeros, so this text has 28 characters, well within 96.
                char buffer[96];
                for (int i = 0; i < n; ++i)
                    sink(std::snprintf(buffer, sizeof buffer, "[%g,%d,(%.2f, %.2f, %.2f)", 10.123, 9, 1.0,
                                       2.0, 3.0));
            });
            break;
        }
        case 13: {
            const std::vector<int> source = Range(10000);
            // Shared by all the workloads of this case. Clearing it keeps its storage, so growing
            // to the 2,000 matches is paid for in the earliest passes.
            std::vector<int> result;
            for (int n : {100000, 10000, 1000, 100, 10}) {
                timed("TestListFromADD", [&] {
                    for (int p = 0; p < n; ++p) {
                        result.clear();
                        for (size_t i = 0; i < source.size(); ++i)
                            if (source[i] % 5 == 0) result.push_back(source[i]);
                        sink(static_cast<long long>(result.size()));
                    }
                });
                timed("TestListFromFind", [&] {
                    for (int p = 0; p < n; ++p) {
                        result.clear();
                        std::copy_if(source.begin(), source.end(), std::back_inserter(result), isFive);
                        sink(static_cast<long long>(result.size()));
                    }
                });
            }
            break;
        }
        case 14: {
            const int n = 1000000;
            timed("TestFunctionCallback_None", [&] {
                // Reset inside each workload, so both end with Counter at 1,000,000.
                Counter = 0;
                for (int i = 0; i < n; ++i) ++Counter;
                sink(Counter);
            });
            timed("TestFunctionCallback_Callback", [&] {
                Counter = 0;
                // Built once, within the timed work; after that each pass pays for an indirect
                // call that leads to CB.
                const Function_CB cb = [this] { CB(); };
                for (int i = 0; i < n; ++i) cb();
                sink(Counter);
            });
            break;
        }
        case 15: {
            // The reads in each workload come to 10 million, 100 million and 100 million, so times
            // from the first pair do not compare directly with the others.
            for (const auto& run : {std::pair{10000, 1000}, {10000, 10000}, {100, 1000000}}) {
                const int n = run.first;
                const int size = run.second;
                const std::vector<int> array = Range(size);
                timed("TestArrayVsList_Array", [&] {
                    for (int p = 0; p < n; ++p)
                        for (int i = 0; i < size; ++i) sink(array[static_cast<size_t>(i)]);
                });
                // Built before the timing starts; only the ToArray workload reads it.
                const std::list<int> linked(array.begin(), array.end());
                const std::vector<int> values = array;
                timed("TestArrayVsList_List", [&] {
                    // at() checks the index on each read, unlike the plain indexing in the array
                    // workload.
                    for (int p = 0; p < n; ++p)
                        for (size_t i = 0; i < values.size(); ++i) sink(values.at(i));
                });
                timed("TestArrayVsList_List_ToArray", [&] {
                    // The conversion from the linked list is timed, but it is done once, ahead of
                    // all the passes, which then read contiguous memory.
                    const std::vector<int> copy(linked.begin(), linked.end());
                    for (int p = 0; p < n; ++p)
                        for (size_t i = 0; i < copy.size(); ++i) sink(copy[i]);
                });
            }
            break;
        }
        case 16: {
            const int n = 10000000;
            for (bool squared : {false, true})
                timed(squared ? "TestMag_SqrMagnitude" : "TestMag_Magnitude", [&] {
                    engine::Vector3 a{10, 20, 30}, b{30, 20, 10};
                    for (int i = 0; i < n; ++i) {
                        // Changing one coordinate of each vector gives every pass a new
                        // difference. For i = 0 it is (-30, 20, 20), so the squared length is 1700
                        // and the length, cut to a whole number, is 41.
                        a.x = static_cast<float>(i);
                        b.y = static_cast<float>(i);
                        const engine::Vector3 d = a - b;
                        const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
                        sink(static_cast<long long>(squared ? sq : std::sqrt(sq)));
                    }
                });
            break;
        }
        case 17: {
            const int n = 100;
            // Starts true because both workloads combine it with their own outcome, and one list
            // left non-empty turns it false for good.
            m_RemoveEndEmptied = true;
            timed("TestListRemoveEndAT", [&] {
                for (int p = 0; p < n; ++p) {
                    std::vector<int> l;
                    l.reserve(1000);
                    for (int i = 0; i < 1000; ++i) l.push_back(i);
                    // Removing the last element moves no others, so each erase is cheap. Building
                    // the list is timed here and in the next workload alike.
                    for (int i = static_cast<int>(l.size()) - 1; i >= 0; --i) l.erase(l.begin() + i);
                    m_RemoveEndEmptied = m_RemoveEndEmptied && l.empty();
                }
            });
            int counter = 0;
            timed("TestListRemoveEndALL", [&] {
                for (int p = 0; p < n; ++p) {
                    std::vector<int> l;
                    l.reserve(1000);
                    for (int i = 0; i < 1000; ++i) l.push_back(i);
                    // The counter is raised before the test, so it is above 0 for every element
                    // and all are removed. It is captured by reference so that copies of the
                    // predicate share it; 100 passes over 1000 elements bring it to 100,000.
                    std::erase_if(l, [&counter](int) { return ++counter > 0; });
                    m_RemoveEndEmptied = m_RemoveEndEmptied && l.empty();
                }
            });
            m_RemoveEndCounter = counter;
            sink(counter);
            break;
        }
        case 18: {
            const int n = 1000;
            // The four runs go Remove, RemoveAll, Remove_Forwards, RemoveAll_Forwards, each on a
            // fresh list that ends empty.
            for (bool forwards : {false, true}) {
                for (bool all : {false, true}) {
                    std::vector<int> l = Range(n);
                    const std::string name = std::string("TestRemoveVsRemoveAll_") +
                                             (all ? "RemoveAll" : "Remove") + (forwards ? "_Forwards" : "");
                    timed(name, [&] {
                        for (int k = 0; k < n; ++k) {
                            // Backwards, y runs from 999 to 0: find walks the whole list, but the
                            // erase shifts nothing. Forwards, find stops at the first element and
                            // the erase shifts the rest. erase_if tests every remaining element
                            // either way, 500,500 tests in all.
                            const int y = forwards ? k : n - 1 - k;
                            if (all) {
                                std::erase_if(l, [y](int v) { return v == y; });
                            } else if (auto it = std::find(l.begin(), l.end(), y); it != l.end()) {
                                l.erase(it);
                            }
                        }
                    });
                    sink(static_cast<long long>(l.size()));
                }
            }
            break;
        }
        case 19: {
            const int n = 5000;
            std::vector<AIChat*> chats;
            std::vector<QuitButton*> quits;
            timed("TestGetCompoinentVsGetComponents_GetComponents", [&] {
                for (int i = 0; i < n; ++i) {
                    // Cleared in each pass so that nothing found earlier is counted again; the
                    // vector lives outside the loop to keep its storage.
                    chats.clear();
                    GetGameObject()->GetComponents(chats);
                    sink(static_cast<long long>(chats.size()));
                }
            });
            timed("TestGetCompoinentVsGetComponents_GetComponent", [&] {
                for (int i = 0; i < n; ++i) sink(GetGameObject()->GetComponent<AIChat>() != nullptr);
            });
            // The same pair of lookups again, this time for QuitButton.
            timed("TestGetCompoinentVsGetComponents_GetComponents_Exist", [&] {
                for (int i = 0; i < n; ++i) {
                    quits.clear();
                    GetGameObject()->GetComponents(quits);
                    sink(static_cast<long long>(quits.size()));
                }
            });
            timed("TestGetCompoinentVsGetComponents_GetComponent_Exist", [&] {
                for (int i = 0; i < n; ++i) sink(GetGameObject()->GetComponent<QuitButton>() != nullptr);
            });
            break;
        }
        case 20: {
            // The texts differ only in the last word, "there" against "here", so a character
            // comparison has to go through nearly all of the text. Their lengths differ by one,
            // which can let == answer sooner.
            const std::string s1 = "Well hello there, Well hello there, Well hello there, Well hello there.";
            const std::string s2 = "Well hello there, Well hello there, Well hello there, Well hello here.";
            const int n = 10000000;
            // The texts are read through a volatile pointer so the comparisons are made every pass.
            const std::string* volatile p1 = &s1;
            const std::string* volatile p2 = &s2;
            for (const char* name : {"TestStringCompare_StaticEquals", "TestStringCompare_InstanceEquals",
                                     "TestStringCompare_Operator"}) {
                // Each name is timed twice, first with the differing texts, which add 0 to the
                // sink, then with one text against itself, which adds 1 in each pass.
                for (bool same : {false, true})
                    timed(name, [&] {
                        for (int i = 0; i < n; ++i) {
                            const std::string& x = *p1;
                            const std::string& y = same ? *p1 : *p2;
                            // The check on the name is made in every pass for all three names, so
                            // they carry the same extra cost. InstanceEquals uses compare; the
                            // other two use ==.
                            sink(std::string_view(name).ends_with("InstanceEquals") ? x.compare(y) == 0
                                                                                    : x == y);
                        }
                    });
            }
            break;
        }
        default:
            break;
    }
}
