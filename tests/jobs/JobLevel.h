// The first prison with its jobs: the job manager, the jobs it offers and their holders.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "TestJobs.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Map.h"

namespace test {

class JobLevel : public FirstPrisonLevel {
public:
    JobLevel() : FirstPrisonLevel(0.02) {}
    ~JobLevel() {
        for (const auto& [name, value] : m_Restore) Properties()->Set(name, value);
    }
    // Loaded, and the job seekers have applied.
    bool Start() {
        if (!FirstPrisonLevel::Start(500)) return false;
        Frames(2);
        return true;
    }

    static JobManager& Jobs() { return *JobManager::GetInstance(); }
    static JobCommon& Job(eJobEnum id) { return *Jobs().GetJobFromJobID(id); }
    static Character* PlayerCharacter() { return Player::GetInstance()->character.Get(); }
    static std::vector<Character*> Inmates() {
        std::vector<Character*> out;
        for (Character* c : Character::allCharacters)
            if (c && c->role == Character::eRole::Inmate) out.push_back(c);
        return out;
    }
    // An inmate who holds no job.
    static Character* JoblessInmate() {
        for (Character* c : Inmates())
            if (!Jobs().GetCharactersJob(c)) return c;
        return nullptr;
    }
    static void Vacate(eJobEnum id) {
        JobCommon& job = Job(id);
        job.QuitJob(job.employee());
    }
    // A map property for this test only (the map is shared by the tests of the binary).
    void SetMapProperty(const std::string& name, const std::string& value) {
        if (!m_Restore.count(name)) {
            const Pellan::Property* p = Properties()->Find(name);
            m_Restore[name] = p ? p->RawValue : std::string();
        }
        Properties()->Set(name, value);
    }
    // A job of that id on an object of its own, with a test mechanic of that kind.
    static JobCommon* MakeJob(eJobEnum id, eJobTypeEnum kind) {
        engine::GameObject* go = engine::GameObject::Create(engine::FieldCodec<eJobEnum>::Format(id) + "Job");
        auto* job = go->AddComponent<JobCommon>();
        job->jobId = id;
        job->ReadMapProperties();
        go->AddComponent<TestJobShift>()->kind = kind;
        job->jobType = kind;
        return job;
    }

private:
    static Pellan::PropertyCollection* Properties() {
        return GameWorldManager::GetInstance()->GetWorldMap()->Properties.get();
    }
    std::map<std::string, std::string> m_Restore;
};

}  // namespace test
