// The developers' micro-benchmarks of list, text, vector and object-lookup work. One selected in
// m_TypeToTest runs, whole, in the third frame that sees the selection; the fourth clears it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Each member's time goes to the log and to stdout as "NAME MS". The frame of a run is long by
// design; nothing in play selects one.
class TestScript : public engine::Component {
public:
    enum class DoTestTypes { Do_None = 0, Do_Disable = 1, Do_Enable = 2, Do_DoTest = 3 };
    enum class TestTypes {
        Update_None = 0,
        Update_TestListRemoval,
        Update_TestStringsSmall,
        Update_TestStringsLarge,
        Update_CumulativeStringsTest1,
        Update_CumulativeStringsTest2,
        Update_TestRange,
        Update_Testgettingtransform,
        Update_GetComponentTest,
        Update_GetnameTest,
        Update_GetIDTest,
        Update_TestListaccess,
        Update_ToStringTest,
        Update_TestListFromList,
        Update_TestFunctionCallback,
        Update_TestArrayVsList,
        Update_TestMagnitude,
        Update_TestListRemoveEnd,
        Update_RemoveVsRemoveAll,
        Update_TestGetCompoinentVsGetComponents,
        Update_StringCompare,
    };
    using Function_CB = std::function<void()>;

    TestTypes m_TypeToTest = TestTypes::Update_None;
    DoTestTypes m_CurrentTest = DoTestTypes::Do_None;
    int Counter = 0;
    // The members of the last run with their milliseconds.
    std::vector<std::pair<std::string, double>> m_LastResults;
    // Benchmark 17's predicate counter after its last run, and whether every pass emptied its list.
    int m_RemoveEndCounter = 0;
    bool m_RemoveEndEmptied = false;

    static bool CheckListValue(int value) { return value % 5 == 0; }
    void CB() { ++Counter; }
    // Runs benchmark 1..20 now; anything else runs nothing.
    void RunBenchmark(int type);

    void Update() override;
    static void DescribeFields(engine::FieldTable<TestScript>& f);

    // Every value the timed loops compute ends here, so the optimiser keeps the work.
    volatile long long m_Sink = 0;

private:
    void Member(const std::string& name, const std::function<void()>& work);
};
ENGINE_ENUM_NAMES(TestScript::TestTypes, Update_None, Update_TestListRemoval, Update_TestStringsSmall,
                  Update_TestStringsLarge, Update_CumulativeStringsTest1, Update_CumulativeStringsTest2,
                  Update_TestRange, Update_Testgettingtransform, Update_GetComponentTest, Update_GetnameTest,
                  Update_GetIDTest, Update_TestListaccess, Update_ToStringTest, Update_TestListFromList,
                  Update_TestFunctionCallback, Update_TestArrayVsList, Update_TestMagnitude,
                  Update_TestListRemoveEnd, Update_RemoveVsRemoveAll, Update_TestGetCompoinentVsGetComponents,
                  Update_StringCompare)
