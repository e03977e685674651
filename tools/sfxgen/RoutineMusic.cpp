// The music of the prison day: the title tune and one short loop per kind of routine period.
// Each has its own key, tempo and band so a change of period is heard at once; all are matched
// to the same loudness so cross-fades between them stay level.
#include "Arrange.h"
#include "SoundSet.h"

namespace sfxgen {
namespace {

using namespace instruments;

// Finish passes this pair to MatchLoudness for all the loops below, so a change here moves them
// together. Giving one loop its own value would make the level jump in a cross-fade to it.
constexpr float kLoopRms = 0.1f;
constexpr float kLoopPeak = 0.85f;

// Each loop ends here rather than calling Render itself. MatchLoudness works on the rendered
// buffer in place, so it has to come after Render, and it decides the final level; a track's own
// gain mainly sets its balance against the rest of the band.
Buffer Finish(const Song& s) {
    Buffer b = s.Render(0.7f);
    MatchLoudness(b, kLoopRms, kLoopPeak);
    return b;
}

// A drum line repeated every bar: one step per character ('x' hit, 'o' soft hit, '.' rest).
void AddBeat(Track& t, int bars, double stepBeats, const std::string& bar) {
    // The bar's length comes from the string: its character count times stepBeats. Eight
    // characters at 0.5 make 4 beats, so step 3 of bar 2 lands on 2 * 0.5 * 8 + 0.5 * 3 = beat
    // 9.5. A string one character short would make every later bar drift ahead of the other
    // tracks.
    for (int b = 0; b < bars; ++b) {
        for (size_t i = 0; i < bar.size(); ++i) {
            if (bar[i] == '.') continue;
            const double beat =
                b * stepBeats * static_cast<double>(bar.size()) + stepBeats * static_cast<double>(i);
            // Anything other than '.' or 'x' counts as a soft hit, at half the force. The pitch is
            // the same 60 for each hit, so AddBeat suits instruments that need no tune.
            t.notes.push_back({beat, stepBeats, 60.0, bar[i] == 'x' ? 0.9f : 0.45f});
        }
    }
}

}  // namespace

// C major, 112 a minute, 8 bars: a jaunty whistled tune over an oom-pah band.
SFXGEN_MUSIC(Title) {
    Song s;
    s.bpm = 112.0;
    // Eight bars of four beats, about 17.1 s at this tempo. The bass has 32 characters at one beat
    // and the whistle 64 at half a beat, so both fill the loop exactly; a new length means
    // recutting the strings, the chord list and the bar counts given to AddBeat.
    s.beats = 32;
    Track tuba{&Tuba, {}, 0.8f, 0.0f};
    AddPattern(tuba, 0.0, 1.0, "0.4.5.2.3.0.4.1.0.4.5.2.1.5.4.1.", 36.0, kMajorScale);
    Track stab{&Pluck, {}, 0.35f, -0.25f};
    // Semitones from middle C (60), one chord a bar: C, A minor, F, G, C, A minor, D minor, G.
    // Negative offsets keep the chords close together instead of leaping upwards. The tuba plays
    // each bar's root on its first beat, so the two must be edited together.
    const std::vector<std::vector<int>> chords = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0},   {-5, -1, 2},
                                                  {0, 4, 7}, {-3, 0, 4}, {-10, -7, -3}, {-5, -1, 2}};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        // The tuba sounds on beats 0 and 2 of the bar and the stabs answer on 1 and 3, which makes
        // the oom-pah. In bar 2 they fall on beats 9 and 11, and a length of 0.4 leaves a gap
        // before the next tuba note.
        for (double off : {1.0, 3.0}) {
            for (int n : chords[bar]) stab.notes.push_back({bar * 4.0 + off, 0.4, 60.0 + n, 0.55f});
        }
    }
    Track whistle{&Whistle, {}, 0.4f, 0.15f};
    AddPattern(whistle, 0.0, 0.5, "4-2-4-7-5---4-2-3-5-7-5-4-----..4-2-4-7-9---8-7-8-5-3-1-4-3-2-1-", 72.0,
               kMajorScale, 0.75f);
    Track glock{&Glock, {}, 0.18f, -0.4f};
    // Two one-bar fills of eight half-beat steps. The first covers beats 12 to 16, over the
    // whistle's long held note; the second covers 28 to 32 and ends right at the loop point.
    AddPattern(glock, 12.0, 0.5, "4.6.8.b.", 72.0, kMajorScale, 0.5f);
    AddPattern(glock, 28.0, 0.5, "b.8.6.4.", 72.0, kMajorScale, 0.5f);
    Track brush{&HiHat, {}, 0.22f, 0.3f};
    AddBeat(brush, 8, 0.5, ".o.x.o.x");
    Track kick{&Kick, {}, 0.45f, 0.0f};
    AddBeat(kick, 8, 1.0, "x.o.");
    s.tracks = {tuba, stab, whistle, glock, brush, kick};
    return Finish(s);
}

// G major, 118 a minute: a snare march and a bugle call for counting heads.
SFXGEN_MUSIC(RollCall) {
    Song s;
    s.bpm = 118.0;
    s.beats = 32;
    Track snare{&Snare, {}, 0.35f, 0.15f};
    AddBeat(snare, 8, 0.25, "x.oxo.oxx.oox.x.");
    Track kick{&Kick, {}, 0.6f, 0.0f};
    AddBeat(kick, 8, 1.0, "x.x.");
    Track bass{&Tuba, {}, 0.75f, 0.0f};
    AddPattern(bass, 0.0, 1.0, "0.4.0.4.3.0.1.4.0.4.0.4.1.4.0.0.", 43.0, kMajorScale);
    Track bugle{&Brass, {}, 0.32f, -0.2f};
    AddPattern(bugle, 0.0, 0.5, "0.0.0-2-4---2-0-3-3-5-3-1-------0.0.0-2-4---7-4-5-4-3-1-0-----..", 67.0,
               kMajorScale, 0.8f);
    Track pad{&Pad, {}, 0.18f, 0.0f};
    // One chord per four-beat bar, in semitones above G (55). Chords may differ in size: the
    // seventh bar has four notes, A, C, D and F sharp, a D seventh that leads back to G.
    AddBarChords(
        pad, 55.0, 4.0,
        {{0, 4, 7}, {0, 4, 7}, {5, 9, 12}, {2, 7, 11}, {0, 4, 7}, {0, 4, 7}, {2, 5, 7, 11}, {0, 4, 7}});
    s.tracks = {snare, kick, bass, bugle, pad};
    return Finish(s);
}

// F major, 100 a minute, swung: walking bass and marimba for the canteen queue.
SFXGEN_MUSIC(MealTime) {
    Song s;
    s.bpm = 100.0;
    s.beats = 32;
    Track bass{&Bass, {}, 0.8f, 0.0f};
    AddPattern(bass, 0.0, 1.0, "02453574461402453574461474200---", 41.0, kMajorScale);
    Track comp{&Pluck, {}, 0.3f, -0.3f};
    const std::vector<std::vector<int>> chords = {{0, 4, 7},  {5, 9, 12},  {7, 11, 17}, {0, 4, 7},
                                                  {5, 9, 12}, {7, 11, 17}, {0, 4, 7},   {0, 4, 7}};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        // The extra sixth of a beat swings the chords: 0.5 + 1/6 is two thirds of a beat, the last
        // third of a triplet. The latest one starts at 31.67 and lasts 0.25, so it is over before
        // the loop ends at 32.
        for (double off : {0.5, 1.5, 2.5, 3.5}) {
            for (int n : chords[bar])
                comp.notes.push_back({bar * 4.0 + off + 1.0 / 6.0, 0.25, 53.0 + n, 0.45f});
        }
    }
    Track marimba{&Marimba, {}, 0.5f, 0.2f};
    AddSwungPattern(marimba, 0.0, "7.5.4.2.3-5-3-1-4.6.8.6.7---....3-5-7-5-6.4.1.6.7-4-2-0-2.4.7---", 65.0,
                    kMajorScale, 0.8f);
    Track hat{&HiHat, {}, 0.2f, 0.35f};
    // AddSwungPattern takes no bar count, so the one-bar figure is joined eight times into 64
    // characters, the same length as the marimba's line. AddBeat would repeat it by itself but
    // spaces its steps evenly, which would lose the swing.
    std::string ride;
    for (int bar = 0; bar < 8; ++bar) ride += "x.xxx.xx";
    AddSwungPattern(hat, 0.0, ride, 0.0, {}, 0.6f);
    Track brush{&Snare, {}, 0.18f, 0.0f};
    AddBeat(brush, 8, 1.0, ".o.o");
    Track kick{&Kick, {}, 0.4f, 0.0f};
    AddBeat(kick, 8, 1.0, "x.o.");
    s.tracks = {bass, comp, marimba, hat, brush, kick};
    return Finish(s);
}

// D dorian, 126 a minute: a busy marimba ostinato, clanks on the off-beats: the work shift.
SFXGEN_MUSIC(JobTime) {
    Song s;
    s.bpm = 126.0;
    s.beats = 32;
    Track ostinato{&Marimba, {}, 0.45f, -0.2f};
    AddPattern(ostinato, 0.0, 0.5, "0434043403230323043404340323032325452545474747470434043403230323", 62.0,
               kDorianScale, 0.7f);
    Track bass{&Bass, {}, 0.75f, 0.0f};
    AddPattern(bass, 0.0, 0.5, "0.0.0.000.0.0.003.3.3.333.3.3.330.0.0.000.0.0.002.2.2.224.4.4.44", 38.0,
               kDorianScale);
    Track lead{&Pluck, {}, 0.35f, 0.3f};
    // The lead rests for the first half: 32 half-beat steps from beat 16 end exactly at 32.
    AddPattern(lead, 16.0, 0.5, "7---5-4-3---2---4-5-6-7-8---7---", 74.0, kDorianScale, 0.7f);
    Track clank{&Clank, {}, 0.16f, 0.4f};
    // Hits at 0.5, 2.5 and 3.5 in the bar, between the kick's at 0, 2 and 3.
    AddBeat(clank, 8, 0.5, ".x...x.o");
    Track clap{&Clap, {}, 0.3f, 0.0f};
    AddBeat(clap, 8, 1.0, ".x.x");
    Track kick{&Kick, {}, 0.6f, 0.0f};
    AddBeat(kick, 8, 0.5, "x...x.x.");
    Track hat{&HiHat, {}, 0.18f, -0.35f};
    AddBeat(hat, 8, 0.5, "xoxoxoxo");
    s.tracks = {ostinato, bass, lead, clank, clap, kick, hat};
    return Finish(s);
}

// B flat major, 86 a minute: lazy arpeggios and a whistle for the yard in free time.
SFXGEN_MUSIC(FreeTime) {
    Song s;
    s.bpm = 86.0;
    s.beats = 32;
    Track pad{&Pad, {}, 0.3f, 0.0f};
    const std::vector<std::vector<int>> chords = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0},   {-5, -1, 2},
                                                  {0, 4, 7}, {-3, 0, 4}, {-10, -7, -3}, {-5, -1, 2}};
    AddBarChords(pad, 58.0, 4.0, chords, 0.0, 0.45f);
    Track arp{&Pluck, {}, 0.32f, -0.3f};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const auto& c = chords[bar];
        // Up the chord to the root an octave higher and back down, in eight half-beat steps that
        // fill the bar. The chord {-3, 0, 4} gives 55, 58, 62, 67, 62, 58, 55, 58. Each chord must
        // have at least three notes, since c[2] is read unchecked.
        const int order[8] = {c[0], c[1], c[2], c[0] + 12, c[2], c[1], c[0], c[1]};
        for (int i = 0; i < 8; ++i) arp.notes.push_back({bar * 4.0 + i * 0.5, 0.45, 58.0 + order[i], 0.5f});
    }
    Track whistle{&Whistle, {}, 0.3f, 0.2f};
    AddPattern(whistle, 0.0, 0.5, "4---2---1-2-4---3---1---4---1---4---2---1-2-4-5-5---3-1-2-1-----", 70.0,
               kMajorScale, 0.7f);
    Track bass{&Bass, {}, 0.7f, 0.0f};
    AddPattern(bass, 0.0, 1.0, "0-.45-.33-.04-.10-.45-.31-.04-.1", 34.0, kMajorScale);
    Track shaker{&Shaker, {}, 0.2f, 0.4f};
    AddBeat(shaker, 8, 0.5, "oxoxoxox");
    Track kick{&Kick, {}, 0.4f, 0.0f};
    AddBeat(kick, 8, 1.0, "x...");
    Track rim{&WoodBlock, {}, 0.15f, -0.2f};
    AddBeat(rim, 8, 1.0, "..x.");
    s.tracks = {pad, arp, whistle, bass, shaker, kick, rim};
    return Finish(s);
}

// E minor, 138 a minute, four on the floor: the gym.
SFXGEN_MUSIC(Exercise) {
    Song s;
    s.bpm = 138.0;
    s.beats = 32;
    Track kick{&Kick, {}, 0.75f, 0.0f};
    AddBeat(kick, 8, 1.0, "xxxx");
    Track clap{&Clap, {}, 0.35f, 0.0f};
    AddBeat(clap, 8, 1.0, ".x.x");
    Track hat{&HiHat, {}, 0.2f, 0.3f};
    AddBeat(hat, 8, 0.25, "..x...x...x...xo");
    Track bass{&Bass, {}, 0.7f, 0.0f};
    // Root and octave eighths: E, C, G, D, two bars each.
    for (int bar = 0; bar < 8; ++bar) {
        // Semitones from E (40), indexed by bar, so the table needs an entry for each of the eight
        // bars. Bar 2 alternates 36 and 48, a low C and its octave. The pad's four chords of eight
        // beats follow the same roots and must change with them.
        static const int roots[8] = {0, 0, -4, -4, 3, 3, -2, -2};
        for (int i = 0; i < 8; ++i)
            bass.notes.push_back({bar * 4.0 + i * 0.5, 0.4, 40.0 + roots[bar] + (i % 2 ? 12 : 0), 0.8f});
    }
    Track riff{&Lead, {}, 0.26f, -0.25f};
    AddPattern(riff, 0.0, 0.5, "0.3.4.7-5.4.3.0.0.3.4.7-9-7-5-4-2.4.6.9-7.6.4.2.1-3-6-5-1-------", 64.0,
               kMinorScale, 0.8f);
    Track pad{&Pad, {}, 0.15f, 0.0f};
    AddBarChords(pad, 52.0, 8.0, {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}, 0.0, 0.4f);
    s.tracks = {kick, clap, hat, bass, riff, pad};
    return Finish(s);
}

// A major, 104 a minute: glockenspiel ripples and water drops for the showers.
SFXGEN_MUSIC(ShowerTime) {
    Song s;
    s.bpm = 104.0;
    s.beats = 32;
    Track pad{&Pad, {}, 0.28f, 0.0f};
    const std::vector<std::vector<int>> chords = {{0, 4, 7}, {5, 9, 12}, {2, 5, 9}, {7, 11, 14},
                                                  {0, 4, 7}, {5, 9, 12}, {2, 5, 9}, {-5, -1, 2}};
    AddBarChords(pad, 57.0, 4.0, chords, 0.0, 0.4f);
    Track ripple{&Glock, {}, 0.28f, 0.3f};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const auto& c = chords[bar];
        // Six notes a third of a beat apart, starting on the bar's second beat and done before its
        // fourth. They sit an octave above the pad: {5, 9, 12} becomes 74, 78, 81, 86, 81, 78.
        const int up[6] = {c[0], c[1], c[2], c[0] + 12, c[2], c[1]};
        for (int i = 0; i < 6; ++i)
            ripple.notes.push_back({bar * 4.0 + 1.0 + i * (2.0 / 6.0), 0.25, 69.0 + up[i], 0.55f});
    }
    Track melody{&Pluck, {}, 0.38f, -0.2f};
    AddPattern(melody, 0.0, 0.5, "4.4.5-4-3---....5.5.7-5-4---....4.4.5-4-5-3-0-..1.3.5-3-1-------", 69.0,
               kMajorScale, 0.7f);
    Track drops{&Bubble, {}, 0.2f, 0.45f};
    // Drops fall where they like, the same every loop.
    const double dropBeats[] = {0.75,  3.25, 5.5,   6.75,  9.25, 12.5, 14.75,
                                17.25, 19.5, 22.25, 24.75, 27.5, 30.25};
    // Paired by index with dropBeats, whose size bounds the loop below. Both hold 13 entries; a
    // beat added without a note would read past the end of this array.
    const int dropNotes[] = {84, 88, 81, 86, 90, 83, 87, 85, 89, 82, 86, 88, 84};
    for (size_t i = 0; i < std::size(dropBeats); ++i)
        drops.notes.push_back({dropBeats[i], 0.1, static_cast<double>(dropNotes[i]), 0.7f});
    Track bass{&Bass, {}, 0.6f, 0.0f};
    AddPattern(bass, 0.0, 1.0, "0-.03-.31-.54-.00-.03-.31-.5-4.4", 45.0, kMajorScale);
    Track shaker{&Shaker, {}, 0.16f, -0.4f};
    AddBeat(shaker, 8, 0.5, "xoxoxoxo");
    s.tracks = {pad, ripple, melody, drops, bass, shaker};
    return Finish(s);
}

// E flat major, 72 a minute in three: a music-box lullaby for lights out.
SFXGEN_MUSIC(LightsOut) {
    Song s;
    s.bpm = 72.0;
    // Eight bars of three beats, 20 s at this tempo. The melody takes six half-beat characters a
    // bar, and the pad and bass change once every three beats.
    s.beats = 24;
    Track box{&MusicBox, {}, 0.5f, 0.15f};
    AddPattern(box, 0.0, 0.5, "4---2-4---2-5-4-2-1-----3---1-3---1-4-3-1-2-----", 75.0, kMajorScale, 0.7f);
    Track echo{&MusicBox, {}, 0.18f, -0.35f};
    // Repeats the first melody note of each bar two and a half beats later and an octave up (87
    // against 75). The half-beat start pushes the string's end to 24.5, past the loop, but its
    // last step is a rest, so the final note starts at 23.5 and still fits.
    AddPattern(echo, 0.5, 0.5, "....4.....4.....5.....1.....3.....3.....4.....2.", 87.0, kMajorScale, 0.5f);
    Track pad{&Organ, {}, 0.16f, 0.0f};
    AddBarChords(
        pad, 51.0, 3.0,
        {{0, 4, 7}, {0, 4, 7}, {5, 8, 12}, {7, 11, 14}, {5, 8, 12}, {5, 8, 12}, {7, 11, 14}, {0, 4, 7}}, 0.0,
        0.4f);
    Track bass{&Bass, {}, 0.45f, 0.0f};
    AddPattern(bass, 0.0, 3.0, "00343340", 39.0, kMajorScale, 0.6f);
    s.tracks = {box, echo, pad, bass};
    return Finish(s);
}

// C minor, 144 a minute: a tiptoeing chase with a ticking clock, tense but never a siren.
SFXGEN_MUSIC(Lockdown) {
    Song s;
    s.bpm = 144.0;
    s.beats = 32;
    Track bass{&Bass, {}, 0.75f, 0.0f};
    AddPattern(bass, 0.0, 0.5, "0.0.0.0.0.0.0.0.5.5.5.5.5.5.5.5.6.6.6.6.6.6.6.6.4.4.4.4.4.4.4.4.", 36.0,
               kMinorScale, 0.8f);
    Track motif{&Marimba, {}, 0.45f, 0.25f};
    AddPattern(motif, 0.0, 0.5, "0.2.3.0.4-3-2-0-5.4.3.5.2-----..6.4.3.1.3-2-1-3-4.3.1.4.1-----..", 60.0,
               kMinorScale, 0.8f);
    Track clock{&WoodBlock, {}, 0.22f, -0.3f};
    AddBeat(clock, 8, 1.0, "xoxo");
    Track snare{&Snare, {}, 0.22f, 0.1f};
    // Full hits on the bar's second and fourth beats, then two soft ones at 3.5 and 3.75 that lead
    // into the next bar.
    AddBeat(snare, 8, 0.25, "....x.......x.oo");
    Track kick{&Kick, {}, 0.55f, 0.0f};
    AddBeat(kick, 8, 0.5, "x..x..x.");
    Track pad{&Pad, {}, 0.16f, 0.0f};
    // Each chord lasts two bars, in step with the bass: C minor, A flat, B flat, then G, C and D.
    // That last chord has a fourth in place of its third, so the tension holds until the loop
    // returns to C minor.
    AddBarChords(pad, 48.0, 8.0, {{0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}, {-5, 0, 2}}, 0.0, 0.4f);
    s.tracks = {bass, motif, clock, snare, kick, pad};
    return Finish(s);
}

}  // namespace sfxgen
