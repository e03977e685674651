// A job: the map's terms, hiring, quitting, pay, firing and the record.
#include "jobs/JobCommon.h"

#include "ai/AIJobHandler.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "framework/UILocalize.h"
#include "hud/InformationTicker.h"
#include "hud/UIItemBuilder.h"
#include "hud/UIJobBoardController.h"
#include "input_ui/UIPanelManager.h"
#include "jobs/JobManager.h"
#include "platform/StatSystem.h"
#include "regime/RoutineManager.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Map.h"

namespace {

// Holds one job's terms and its single employee, and carries out hiring, quitting, pay, firing and
// restoring from a save. The terms are read from the map, while m_employee alone says who holds
// the job. Hiring goes through the JobManager to release the applicant's earlier job first, and
// quitting and firing leave the job vacant. The XML and JSON entry points only wrap their source
// in a SaveArchive, so DescribeContents is the one place that fixes the record's layout. The
// player's changes are also sent to the ticker, with an empty key when he loses a job.
void TickerJob(const std::string& key) {
    if (InformationTicker* ticker = InformationTicker::Instance()) ticker->JobNameKey(key);
}

bool IsPlayer(const Character* c) {
    return c && c->role == Character::eRole::Player;
}

}  // namespace

void JobCommon::DescribeFields(engine::FieldTable<JobCommon>& f) {
    ENGINE_FIELD(f, jobId);
    ENGINE_FIELD(f, nameKey);
    ENGINE_FIELD(f, descriptionKey);
    ENGINE_FIELD(f, intellectRequired);
    ENGINE_FIELD(f, cashReward);
    ENGINE_FIELD(f, jobCompleteSound);
}

ENGINE_REGISTER_COMPONENT(JobCommon)

void JobCommon::Awake() {
    if (JobManager* jobs = JobManager::GetInstance()) jobs->AddJob(this);
    // The manager makes the jobs once the map is built: the job seekers may ask before Start.
    ReadMapProperties();
}

void JobCommon::Start() {
    // Without a map the read in Awake changes nothing, so this gives the terms a second chance.
    ReadMapProperties();
}

void JobCommon::OnDestroy() {
    if (JobManager* jobs = JobManager::GetInstance()) jobs->RemoveJob(this);
}

void JobCommon::ReadMapProperties() {
    const GameWorldManager* world = GameWorldManager::GetInstance();
    const Pellan::Map* map = world ? world->GetWorldMap() : nullptr;
    if (!map) return;
    const Pellan::PropertyCollection* props = map->Properties.get();
    // The laundry job, for example, reads its pay from "Job_Laundry_Pay".
    const std::string head = "Job_" + engine::FieldCodec<eJobEnum>::Format(jobId);
    auto hash = [&head](const char* suffix) { return Pellan::PropertyCollection::Hash(head + suffix); };
    // Pay and intellect replace the template's values even when the map gives no name key, since
    // the early return comes after them.
    cashReward = Pellan::PropertyCollection::GetInt(props, hash("_Pay"));
    intellectRequired = Pellan::PropertyCollection::GetInt(props, hash("_Intellect"));
    isPresentInLevel = cashReward > 0;
    const std::string name = Pellan::PropertyCollection::GetString(props, hash("_NameKey"));
    if (name.empty()) return;
    nameKey = name;
    descriptionKey = Pellan::PropertyCollection::GetString(props, hash("_DescriptionKey"));
}

bool JobCommon::InterviewApplicant(Character* applicant) {
    if (!applicant) return false;
    // Only the player is tested; any other applicant passes whatever his intellect.
    if (IsPlayer(applicant)) {
        const CharacterStats* stats = applicant->stats.Get();
        const float intellect = stats ? stats->intellect() : 0.0f;
        // Compared as floats without rounding, so 39.5 does not meet a requirement of 40. Missing
        // stats count as an intellect of 0.
        if (intellect < static_cast<float>(intellectRequired)) return false;
    }
    // Must come before m_employee is set: the manager finds the old job by its employee, and could
    // otherwise find this one and vacate it at once. It also puts the ticker's clearing before the
    // new name.
    if (JobManager* jobs = JobManager::GetInstance()) jobs->QuitMyJob(applicant);
    // Vacancy is for the caller to check, as JobManager::ApplyForJob does; a present holder would
    // simply be replaced here.
    m_employee = applicant;
    if (IsPlayer(applicant)) TickerJob(nameKey);
    return true;
}

void JobCommon::QuitJob(Character* leaving) {
    // JobManager::QuitMyJob may name any character, but only the holder can vacate the job.
    if (!leaving || leaving != employee()) return;
    if (IsPlayer(leaving)) {
        leaving->lastJob = this;
        TickerJob("");
    }
    m_employee = nullptr;
}

void JobCommon::JobDone() {
    Character* worker = employee();
    if (!worker || RoutineManager::ActiveRoutineType() != RoutineManager::Routines::JobTime) return;
    CharacterStats* stats = worker->stats.Get();
    if (stats) stats->money += cashReward;
    // Other employees get the money and nothing more; the sound, the popup and the statistics are
    // for the player.
    if (!IsPlayer(worker)) return;
    if (jobCompleteSound) {
        if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(jobCompleteSound, 1.0f);
    }
    if (stats) stats->IncrementNumberOfJobQuotasMet();
    UIItemBuilder::ShowStatAdjustment(worker->GetGameObject(), "$" + std::to_string(cashReward),
                                      eStatDisplayType::Neutral);
    if (StatSystem* statSystem = StatSystem::TheInstance()) {
        statSystem->IncStat(StatSystem::EarnedCash, static_cast<float>(cashReward));
        statSystem->AddIDStat(StatSystem::JobQuotaIDs, static_cast<int>(jobId));
    }
}

void JobCommon::JobFailed() {
    Character* worker = employee();
    if (!worker) return;
    // Recorded for every fired worker, whereas QuitJob records it for the player alone.
    worker->lastJob = this;
    if (IsPlayer(worker)) {
        TickerJob("");
        ShowFiredPopup();
    }
    m_employee = nullptr;
}

void JobCommon::ShowFiredPopup() {
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* child = root ? root->GetTransform()->Find("UI Job Board") : nullptr;
    UIJobBoardController* board =
        child ? child->GetGameObject()->GetComponent<UIJobBoardController>() : nullptr;
    if (!board) {
        engine::Log::Error("no job board \"UI Root/UI Job Board\" to show the fired notice", "JobCommon");
        return;
    }
    board->ShowFiredNotice();
}

// Puts a saved employee back without an interview, so intellect is not tested and no other job is
// quit. The worker must not be null, because his role is read. An inmate's job seeker is given
// jobType, so the mechanic has to have set that before the record is read.
void JobCommon::Rehire(Character* worker) {
    m_employee = worker;
    if (IsPlayer(worker)) {
        TickerJob(nameKey);
    } else if (worker->role == Character::eRole::Inmate) {
        if (AIJobHandler* seeker = worker->GetComponent<AIJobHandler>()) seeker->LoadAJob(jobType);
    }
}

void JobCommon::DescribeContents(SaveArchive& record) {
    const Character* held = employee();
    bool hasEmployee = held != nullptr;
    std::string id = held && held->characterID ? *held->characterID : std::string();
    record.Value("HasEmployee", hasEmployee, {.xmlAt = 0});
    if (record.IsWriting()) {
        // A vacant job writes only "HasEmployee"; the reader still asks for the id and then stops
        // at the test below.
        if (hasEmployee) record.Value("Employee", id);
        return;
    }
    record.Value("Employee", id, {.xmlAt = 1});
    // Cleared before the search, so an id that matches no character leaves the job vacant instead
    // of keeping the old holder.
    m_employee = nullptr;
    if (!hasEmployee || id.empty()) return;
    // Finds only characters already in the list, so they have to exist before the jobs are loaded.
    for (Character* c : Character::allCharacters) {
        if (c && c->characterID && *c->characterID == id) {
            Rehire(c);
            return;
        }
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
    // The attributes are gathered into an element first, because DescribeContents picks them by
    // position: 0 for "HasEmployee", 1 for "Employee".
    const SaveXmlElement element = SaveXmlElement::Attributes(reader);
    SaveArchive record = SaveArchive::Reading(element);
    DescribeContents(record);
}

void JobCommon::Load_BasicJSon(BasicJSon& node) {
    SaveArchive record = SaveArchive::Reading(node);
    DescribeContents(record);
}
