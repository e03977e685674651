// Job identity.
#include "jobs/JobCommon.h"

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "jobs/JobManager.h"

void JobCommon::DescribeFields(engine::FieldTable<JobCommon>& f) {
    ENGINE_FIELD(f, jobId);
    ENGINE_FIELD(f, intellectRequired);
}

bool JobCommon::InterviewApplicant(Character* applicant) {
    if (!applicant) return false;
    if (applicant->role == Character::eRole::Player) {
        const CharacterStats* stats = applicant->stats.Get();
        if (stats && stats->intellect() < intellectRequired) return false;
    }
    if (JobCommon* old = applicant->lastJob.Get(); old && old != this && old->employee.Get() == applicant)
        old->employee = nullptr;
    employee = applicant;
    applicant->lastJob = this;
    return true;
}

ENGINE_REGISTER_COMPONENT(JobCommon)

void JobCommon::Awake() {
    JobManager::AddJob(this);
}

void JobCommon::OnDestroy() {
    JobManager::RemoveJob(this);
}

void JobCommon::DescribeContents(SaveArchive& record) {
    const Character* held = employee.Get();
    bool hasEmployee = held != nullptr;
    std::string id = held && held->characterID ? *held->characterID : std::string();
    record.Value("HasEmployee", hasEmployee, {.xmlAt = 0});
    if (record.IsWriting()) {
        if (hasEmployee) record.Value("Employee", id);
        return;
    }
    record.Value("Employee", id, {.xmlAt = 1});
    employee = nullptr;
    if (!hasEmployee || id.empty()) return;
    if (Character* worker = Character::GetCharacterFromID(id)) {
        employee = worker;
        worker->lastJob = this;
    }
}

void JobCommon::Save(engine::XmlWriter& writer) {
    SaveArchive record = SaveArchive::Writing(writer);
    DescribeContents(record);
}

void JobCommon::Save_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Writing(node);
    DescribeContents(record);
}

void JobCommon::Load(engine::XmlReader& reader) {
    const SaveXmlElement element = SaveXmlElement::Attributes(reader);
    SaveArchive record = SaveArchive::Reading(element);
    DescribeContents(record);
}

void JobCommon::Load_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Reading(node);
    DescribeContents(record);
}
