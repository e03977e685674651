// What every prison job has: identity, pay, the intellect it needs, its employee and the share
// of the shift's quota done; hiring, quitting, pay and firing; the job's save record.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "jobs/eJobEnum.h"

class BasicJSon;
class Character;
class JobShift;
class SaveArchive;
namespace engine {
class XmlReader;
class XmlWriter;
}  // namespace engine

// The mechanic of a job; typeCount stands for none.
enum class eJobTypeEnum { cleaningJob = 0, deliverItemJob = 1, processItemsJob = 2, typeCount = 3 };
ENGINE_ENUM_NAMES(eJobTypeEnum, cleaningJob, deliverItemJob, processItemsJob, typeCount)

// On a job object made from a job template ("<Name>Job" in Prefabs/Jobs), beside its mechanic
// (a JobShift), its SaveJob and an audio source. At start it reads the map's
// "Job_<Name>_Pay", "_Intellect", "_NameKey" and "_DescriptionKey": the job is offered when its
// pay is above 0, and a name key replaces both keys (the description even when empty).
class JobCommon : public engine::Component {
public:
    eJobEnum jobId = eJobEnum::None;
    std::string nameKey;
    std::string descriptionKey;
    // Set by the mechanic on the same object.
    eJobTypeEnum jobType = eJobTypeEnum::typeCount;
    int intellectRequired = 0;
    int cashReward = 0;
    engine::AudioClip* jobCompleteSound = nullptr;
    // The share of the shift's quota done (1 for a quota of 0).
    float progress = 0.0f;
    bool isPresentInLevel = false;
    // Who holds the job, or none. Written only by hiring, quitting, firing and the record.
    engine::Ref<Character> m_employee;
    // The mechanic on the same object; null until one wakes.
    engine::Ref<JobShift> mechanic;

    Character* employee() const { return m_employee.Get(); }

    // False for none, and for the player when his intellect is below intellectRequired. Otherwise
    // the applicant quits the job he holds, holds this one (the player's ticker shows it); true.
    bool InterviewApplicant(Character* applicant);
    // Nothing unless the character is the employee. The player's last job becomes this one and
    // the ticker drops the job; an inmate keeps its last job. Then the job is vacant.
    void QuitJob(Character* employee);
    // A met quota: in job time, the employee is paid; the player also hears the job's sound, counts
    // the quota and sees "$<pay>" over him.
    void JobDone();
    // A missed quota: the employee's last job becomes this one, the player sees the fired notice,
    // and the job is vacant.
    void JobFailed();
    // The fired notice in the job board's message panel ("UI Root/UI Job Board").
    static void ShowFiredPopup();

    // Reads the map's properties for this job (nothing without a map).
    void ReadMapProperties();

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

    // Enter and leave the job manager's table; the map's properties at start.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The employee restored by a record: the player's ticker, an inmate's job seeker.
    void Rehire(Character* worker);
};
