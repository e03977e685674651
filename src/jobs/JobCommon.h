// What every prison job has: so far its id.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "jobs/eJobEnum.h"

class BasicJSon;
class Character;
class SaveArchive;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// The mechanic of a job; typeCount stands for none.
enum class eJobTypeEnum { cleaningJob = 0, deliverItemJob = 1, processItemsJob = 2, typeCount = 3 };

// On a job object made from a job template; pay, shifts and quotas come with the jobs.
class JobCommon : public engine::Component {
public:
    eJobEnum jobId = eJobEnum::None;
    eJobTypeEnum jobType = eJobTypeEnum::typeCount;
    // The share of today's quota done, 0 to 1.
    float progress = 0.0f;
    // The player needs at least this intellect to be hired.
    float intellectRequired = 0.0f;
    // Who holds the job, or none.
    engine::Ref<Character> employee;

    // False for none, and for the player when his intellect is below intellectRequired.
    // Otherwise the applicant leaves the job he holds and holds this one; true.
    bool InterviewApplicant(Character* applicant);

    // The job's values in its record's scope: "HasEmployee" then, when employed, "Employee" (the
    // employee's character id); XML readers take them by position. Reading forgets the employee
    // and hires the first character with the saved id, when there is one.
    void DescribeContents(SaveArchive& record);
    // XML: attributes of the record element, which the writer has open and the reader stands on.
    void Save(engine::XmlWriter& writer);
    void Save_BasicJSon(BasicJSon& node);
    void Load(engine::XmlReader& reader);
    void Load_BasicJSon(BasicJSon& node);

    static void DescribeFields(engine::FieldTable<JobCommon>& f);

    // Enter and leave the job manager's table.
    void Awake() override;
    void OnDestroy() override;
};
