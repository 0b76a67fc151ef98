// The commentator's takes under "SFX\COMENT\UK\": a folder per kind of
// phrase with numbered takes, the scores, the welcomes of the English clubs
// and the names of the top division's players, all in our own words.
#include <cstdio>
#include <string>
#include <vector>

#include "demodata.h"
#include "speech.h"

namespace demo {
namespace {

using Texts = std::vector<std::string>;

// Builds one list that pairs a file path with the sentence to be spoken, and gives the whole list
// to WriteSpokenTakes as the last step. Fixed phrases come from the text tables, spread over
// numbered files by Numbered; scores, club welcomes and player names are put together from their
// parts. Nothing is spoken or written while the list grows, so its helpers only append to it. As
// speech is kept by text, reusing a sentence in several files does not mean speaking it again.
const std::string kRoot = "SFX\\COMENT\\UK\\";

// Takes first..last of a name format, each with one of the texts in turn.
void Numbered(std::vector<SpokenTake>& out, const char* format, int first, int last, const Texts& texts) {
    // The text index starts from first, not from the take number, so a series starting at 10 still
    // opens with its first text. With 14 texts for takes 1 to 28, take 15 is back at the first.
    // texts must not be empty, because its size is the divisor, and a last below first adds
    // nothing.
    for (int n = first; n <= last; ++n) {
        char name[64];
        // format must hold exactly one int conversion. A result over 63 characters would be cut
        // short, which the present names stay well below.
        std::snprintf(name, sizeof name, format, n);
        out.push_back({kRoot + name, texts[size_t(n - first) % texts.size()]});
    }
}

// Twelve texts for twelve files, so no corner call repeats. Adding a text here has no effect until
// the range in the generator grows as well.
const Texts kCorner = {"Corner kick.", "That's a corner.", "Out for a corner.", "The referee points to the corner flag.",
                       "Another corner.", "A corner, and a chance to put it in the box.", "Deflected behind for a corner.",
                       "The keeper tips it round. Corner.", "It's come off the defender. Corner.", "They've won a corner.",
                       "Corner. Everyone up for this one.", "Behind for a corner kick."};
const Texts kOffside = {"Offside.", "The flag is up.", "He was offside there.", "Flag up. Offside.", "Caught offside.",
                        "Offside. The linesman had a good view.", "He timed that run badly.", "The linesman says no.",
                        "Too early with the run.", "Offside, and the move breaks down.", "Offside again.",
                        "A yard offside.", "The trap works.", "He strayed offside."};
// Twenty texts over sixty files, so each one is heard under three numbers, such as 1, 21 and 41.
const Texts kGoal = {"Goal!", "It's in! What a goal!", "He's scored!", "Into the back of the net!",
                     "Goal! The crowd goes wild!", "A wonderful finish!", "He makes no mistake!",
                     "Goal! Right into the corner!", "What a strike!", "And it's a goal!", "Brilliant! Absolutely brilliant!",
                     "He's done it!", "A goal out of nothing!", "The keeper had no chance!", "Superb goal!",
                     "Goal! That's a beauty!", "He's put it away!", "Oh, it's a goal!", "Finished with style!",
                     "Into the net! What a moment!"};
// These are goals that go in by the post. A shot that misses past it belongs in kJustWide or
// kWide.
const Texts kPost = {"Goal! In off the post!", "Off the inside of the post and in!", "It hits the post and goes in!",
                     "Tucked in at the near post!", "Squeezed in by the post!", "Goal! Just inside the post!",
                     "The post helps it in!", "Goal, right by the upright!"};
// Also goals; the shots that come back off the bar are in kBar, so the two sets must not be mixed.
const Texts kUnderBar = {"Goal! In off the bar!", "Off the crossbar and in!", "Under the bar! Goal!", "Rattles the bar and in!",
                         "It crashes in off the crossbar!", "Goal! Just under the bar!", "The bar can't keep it out!",
                         "High into the net!"};
// Ten texts over 21 files: the last file wraps round to the first text, which is therefore used
// three times and the others twice.
const Texts kGreatGoal = {"Unbelievable! It's in!", "What a goal! What a goal!", "He's scored a stunner!", "Incredible! Goal!",
                          "That is sensational!", "Goal! Fantastic!", "The place erupts!", "You won't see a better goal!",
                          "A goal fit to win any game!", "Magnificent!"};
const Texts kInjury = {"There's a player down.", "He's hurt. The physio is coming on.", "That looks painful.",
                       "The game is stopped for an injury.", "He's in some pain there.", "The trainer is on the pitch.",
                       "A knock for him. Play has stopped.", "He's holding his leg.", "Let's hope it's nothing serious."};
const Texts kShot = {"A shot!", "He shoots!", "Here's the shot!", "He tries his luck!", "Shot!", "He lets fly!",
                     "He goes for goal!", "From distance!", "He hits it!"};
const Texts kHurdle = {"He rides the tackle.", "Skips over the challenge.", "Jumps the tackle.", "Lovely skill to get away.",
                       "He hurdles the defender.", "Away from the challenge.", "He stays on his feet.",
                       "Leaps over the sliding tackle.", "Past the defender.", "Nimble footwork there."};
const Texts kPenalty = {"Penalty!", "The referee points to the spot!", "It's a penalty!", "Penalty kick!",
                        "He's brought down! Penalty!", "No doubt about it. Penalty.", "A spot kick!",
                        "The referee gives a penalty.", "Penalty. A huge moment.", "That's a penalty. What a chance."};
const Texts kOnTop = {"They're on top at the moment.", "One side is dominating.", "All the pressure from one team now.",
                      "They're controlling this game.", "They've had the better of the play.", "They're knocking on the door.",
                      "Plenty of possession for them.", "They're well on top.", "This is all one way.",
                      "Plenty of pressure here.", "They have the upper hand.", "They're running the game.",
                      "Confident football from them."};
const Texts kRout = {"A comfortable lead now.", "They're cruising.", "This is turning into a rout.", "The game looks settled.",
                     "No way back from here, surely.", "They're well in control of this.", "A very comfortable afternoon.",
                     "The points look safe.", "It's one way traffic.", "A commanding lead."};
const Texts kCross = {"Cross!", "He crosses.", "Into the box!", "A cross into the area.", "Whipped in!",
                      "Ball into the middle.", "He swings it in.", "High ball into the box.", "Looking for a head.",
                      "He puts it in.", "Cross. Dangerous!"};
const Texts kSave = {"Saved!", "Great save!", "The keeper holds it.", "Good hands from the keeper.", "He gathers it safely.",
                     "What a save!", "Comfortable for the keeper.", "Caught.", "Straight at the keeper.", "He's got it.",
                     "Safe hands.", "Excellent save!"};
const Texts kClear = {"Punched clear.", "The keeper clears.", "He pushes it away.", "Parried!", "Tipped away!",
                      "He beats it out.", "Fisted clear.", "The keeper gets a hand to it."};
const Texts kPass = {"Long ball.", "Nice pass.", "He switches the play.", "Good ball forward.", "Played back.",
                     "He finds his team mate.", "Through ball!", "Lovely pass.", "Into space.", "Back to the defence.",
                     "A long pass up field.", "Clever ball.", "Across the field.", "Keeping it simple."};
// Thirteen texts match the thirteen files one to one.
const Texts kIntercept = {"Intercepted.", "Cut out.", "He reads it well.", "Good interception.", "Won back.", "Picked off.",
                          "The pass is cut out.", "Possession lost.", "Read it perfectly.", "Taken away.", "Nicked it.",
                          "Straight to the opposition.", "Stolen."};
const Texts kThrow = {"Throw in.", "A throw.", "Out for a throw in.", "Throw in down the line.", "They'll take the throw.",
                      "Ball out of play. Throw in."};
const Texts kWideOut = {"Goal kick.", "Wide of the post.", "Out for a goal kick.", "Just wide.", "Over the line for a goal kick.",
                        "That's gone wide.", "Off target."};
// Nine texts for the nine files numbered without a leading zero. Each call is about a shot far off
// target, while the nine of kJustWide, which go to the zero-padded names, are near misses.
const Texts kWayOff = {"Way off target.", "Miles wide.", "Nowhere near.", "Into the crowd.", "Horribly wide.",
                       "That was never going in.", "Wide. Very wide.", "Well off target.", "He'll want to forget that."};
const Texts kJustWide = {"Just wide!", "Inches wide!", "So close!", "Past the post!", "Wide, so near!", "Agonisingly wide!",
                         "Just the wrong side of the post!", "Close!", "Almost!"};
const Texts kWide = {"Wide.", "It goes wide.", "Not on target.", "Past the post.", "Off target.", "The wrong side of the post.",
                     "Dragged wide.", "Pulled wide.", "Scuffed wide.", "Wide of the mark.", "Not far away."};
const Texts kBar = {"Off the bar!", "It hits the crossbar!", "The woodwork!", "Crashes off the bar!", "Off the crossbar!",
                    "Unlucky. The bar!", "Rattled the crossbar!"};
const Texts kOver = {"Over the bar.", "High and wide.", "Over.", "Into the stand.", "Skied it.", "Just over.", "Over the top.",
                     "Too high.", "He's leaned back.", "Sails over."};
const Texts kFoul = {"Foul.", "Free kick.", "The referee blows.", "That's a foul.", "Late challenge.", "He's tripped him.",
                     "Free kick given.", "He went through the back.", "Clumsy tackle."};
const Texts kFoulInRange = {"Free kick in a dangerous position.", "A free kick, and it's in shooting range.",
                            "Free kick just outside the box.", "This is a chance.", "Free kick, within range.",
                            "A great opportunity from this free kick.", "He's fouled on the edge of the box."};
const Texts kBadFoul = {"That's a bad foul.", "Nasty challenge.", "He's gone in hard.", "A terrible tackle.", "Reckless.",
                        "That's a dreadful challenge.", "He's caught him badly.", "A very heavy tackle."};
const Texts kYellow = {"Yellow card.", "He's booked.", "Into the book.", "A yellow card for that.",
                       "The referee shows yellow.", "A caution."};
const Texts kRed = {"Red card!", "He's sent off!", "He's off!", "Straight red!", "Off he goes!", "An early bath for him."};
// None of these mentions a winner or the score. They fill numbers 1 to 9 of the End folder; the
// calls that speak of a draw start at 10.
const Texts kWinEnd = {"That's the final whistle.", "It's all over.", "The referee blows for full time.", "Full time.",
                       "And there it is. The end of the match.", "The match is over.", "No more time. It's finished.",
                       "That's it. The final whistle has gone.", "The game is over."};
// These fit only a level score, so they keep numbers of their own.
const Texts kDrawEnd = {"Full time. Honours even.", "It ends all square.", "The spoils are shared.", "A draw, then."};

// Indexed directly by goals, 0 to 7. Score does not check the range, so allowing more goals in
// Scores means adding words here first.
const char* const kNumber[] = {"nil", "one", "two", "three", "four", "five", "six", "seven"};

// Says the home goals first, whoever is ahead: 1 and 3 give "one three". Level scores become "two
// all", except 0 and 0, which stays "nil nil".
std::string Score(int home, int away) {
    if (home == away && home > 0) return std::string(kNumber[home]) + " all";
    return std::string(kNumber[home]) + " " + kNumber[away];
}

// Number words are lower case for use inside a sentence; this raises the first letter when one
// opens it. Only a to z are changed, and an empty string comes back as it is.
std::string Capital(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    return s;
}

void Scores(std::vector<SpokenTake>& out) {
    // Home runs to 7 and away to 5, which makes 48 scores. Each gets 14 takes: five for Sco, one
    // for Hlf, four for Lat and four for Fll.
    for (int h = 0; h <= 7; ++h)
        for (int a = 0; a <= 5; ++a) {
            // hs is the home digit followed by the away digit, so 3 and 1 give "31" and names such
            // as E_sco31.wav. It stays unambiguous because neither side goes above 9.
            const std::string s = Score(h, a), hs = std::to_string(h) + std::to_string(a);
            auto add = [&](const std::string& folder, const std::string& name, const std::string& text) {
                out.push_back({kRoot + folder + "\\" + name + ".wav", text});
            };
            add("Sco", "E_sco" + hs, "The score: " + s + ".");
            // The unlettered Sco take and the one ending in a are two separate files, so the first
            // score call has five wordings although the letters only reach d.
            add("Sco", "E_sco" + hs + "a", Capital(s) + ".");
            add("Sco", "E_sco" + hs + "b", "That makes it " + s + ".");
            add("Sco", "E_sco" + hs + "c", "It's now " + s + ".");
            add("Sco", "E_sco" + hs + "d", "And the score is " + s + ".");
            add("Hlf", "E_hlf" + hs, "Half time, and it's " + s + ".");
            // Just these three scores have a second half-time take. They are compared as text in
            // the same home and away order as the file name.
            if (hs == "00" || hs == "55" || hs == "70") add("Hlf", "E_hlf" + hs + "a", "That's the break. " + Capital(s) + ".");
            add("Lat", "E_lat" + hs + "a", "The score is " + s + ".");
            add("Lat", "E_lat" + hs + "b", "It's " + s + ".");
            add("Lat", "E_lat" + hs + "c", Capital(s) + ", as things stand.");
            add("Lat", "E_lat" + hs + "d", "At the moment, " + s + ".");
            add("Fll", "E_fll" + hs + "a", "And it finishes " + s + ".");
            add("Fll", "E_fll" + hs + "b", "Final score, " + s + ".");
            add("Fll", "E_fll" + hs + "c", "It ends " + s + ".");
            add("Fll", "E_fll" + hs + "d", "Full time. " + Capital(s) + ".");
        }
}

void Welcomes(std::vector<SpokenTake>& out, const std::vector<SpokenClub>& clubs) {
    char name[64];
    for (const SpokenClub& c : clubs) {
        // Clubs with ids 301 to 320 get four welcomes instead of one, and their file names carry
        // the variant digit before the id. Club 305 gives Bvl10305.wav to Bvl40305.wav, while a
        // club with id 42 gets the single Bvl0042.wav.
        if (c.id >= 301 && c.id <= 320) {
            const std::string variants[4] = {
                "Welcome to " + c.stadium + ", the home of " + c.name + ".",
                "Hello, and welcome to " + c.stadium + ".",
                "Good afternoon from " + c.stadium + ", where " + c.name + " are at home today.",
                "We're at " + c.stadium + " for this one, with " + c.name + " at home."};
            // v starts at 1 because it is part of the file name, hence the v - 1 for the array.
            for (int v = 1; v <= 4; ++v) {
                std::snprintf(name, sizeof name, "BienVe\\Bvl%d%04u.wav", v, unsigned(c.id));
                out.push_back({kRoot + name, variants[v - 1]});
            }
        } else {
            std::snprintf(name, sizeof name, "BienVe\\Bvl%04u.wav", unsigned(c.id));
            out.push_back({kRoot + name, "Welcome to " + c.stadium + ", the home of " + c.name + "."});
        }
        // Outside the branch, so that clubs of both kinds get their line as visitors.
        std::snprintf(name, sizeof name, "BienVe\\Bvv%04u.wav", unsigned(c.id));
        out.push_back({kRoot + name, "And the visitors today are " + c.name + "."});
    }
}

void PlayerNames(std::vector<SpokenTake>& out, const std::vector<SpokenPlayer>& players) {
    char name[64];
    for (const SpokenPlayer& p : players) {
        // Goalkeepers go to a folder and prefix of their own, so the same id leads to a different
        // path depending on the flag: 42 is POR00042.WAV for a keeper and JUG00042.WAV for anyone
        // else.
        if (p.goalkeeper) std::snprintf(name, sizeof name, "JugPorte\\POR%05u.WAV", unsigned(p.id));
        else std::snprintf(name, sizeof name, "Jug\\JUG%05u.WAV", unsigned(p.id));
        // Only the surname is spoken. Players who share one get separate files with the same text.
        out.push_back({kRoot + name, p.surname + "."});
    }
}

}  // namespace

DEMODATA_GENERATOR(takes) {
    // Collects all takes before any is made. The ranges below are the file numbers to fill, and
    // where a range is longer than its table the texts repeat in order.
    std::vector<SpokenTake> t;
    Numbered(t, "Spa\\E_Spa%02d.wav", 1, 12, kCorner);
    Numbered(t, "Ofs\\E_ofs%02d.wav", 1, 28, kOffside);
    Numbered(t, "Gla\\E_gla%02d.wav", 1, 60, kGoal);
    Numbered(t, "Pos\\E_pos%02d.wav", 1, 8, kPost);
    Numbered(t, "Bar\\E_bar%02d.wav", 1, 8, kUnderBar);
    Numbered(t, "Gle\\E_gle%02d.wav", 1, 21, kGreatGoal);
    Numbered(t, "Fug\\E_fug%02d.wav", 1, 19, kInjury);
    // This series starts at 10; its nine files take the nine texts in order, the first going to
    // E_cpd10.wav.
    Numbered(t, "Cpd\\E_cpd%02d.wav", 10, 18, kShot);
    Numbered(t, "Hde\\E_hde%02d.wav", 1, 10, kHurdle);
    Numbered(t, "Spd\\E_spd%02d.wav", 1, 45, kPenalty);
    // Starts at 2, so no file numbered 01 is made in this folder; the thirteen texts fill 02 to
    // 14.
    Numbered(t, "Otb\\E_otb%02d.wav", 2, 14, kOnTop);
    Numbered(t, "Otd\\E_otd%02d.wav", 1, 26, kRout);
    Numbered(t, "Cpc\\E_cpc%02d.wav", 1, 31, kCross);
    // The two save phrases share their files (E_Pma and E_pma are one name).
    Numbered(t, "Pma\\E_pma%02d.wav", 1, 34, kSave);
    Numbered(t, "Pmb\\E_Pmb%02d.wav", 1, 28, kClear);
    Numbered(t, "Cpa\\E_cpa%02d.wav", 1, 14, kPass);
    Numbered(t, "Fpa\\E_fpa%02d.wav", 1, 13, kIntercept);
    Numbered(t, "Spc\\E_spc%02d.wav", 1, 13, kThrow);
    Numbered(t, "Spb\\E_spb%02d.wav", 1, 21, kWideOut);
    // E_pmd1..9 and E_pmd01..09 are different files; from 10 on both forms are one.
    Numbered(t, "Pmd\\E_pmd%d.wav", 1, 9, kWayOff);
    Numbered(t, "Pmd\\E_pmd%02d.wav", 1, 9, kJustWide);
    // The numbering carries on from the near misses, but the texts change: from 10 up they are the
    // plain calls of kWide, eleven texts over 21 files.
    Numbered(t, "Pmd\\E_pmd%02d.wav", 10, 30, kWide);
    // No leading zero in this folder: the names run E_pmf1.wav, E_pmf2.wav and so on to
    // E_pmf19.wav. Padding them as in the other folders would produce different names for the
    // first nine.
    Numbered(t, "Pmf\\E_pmf%d.wav", 1, 19, kBar);
    Numbered(t, "Pmc\\E_pmc%02d.wav", 1, 41, kOver);
    Numbered(t, "Fua\\E_Fua%02d.wav", 1, 17, kFoul);
    Numbered(t, "Fub\\E_Fub%02d.wav", 1, 25, kFoulInRange);
    Numbered(t, "Fuc\\E_Fuc%02d.wav", 1, 30, kBadFoul);
    Numbered(t, "Fue\\E_fue%02d.wav", 1, 13, kYellow);
    Numbered(t, "Fuf\\E_fuf%02d.wav", 1, 23, kRed);
    Numbered(t, "End\\E_end%02d.wav", 1, 9, kWinEnd);
    // Continues the numbers of the line above in the same folder, so the two ranges must not
    // overlap or one path would be listed twice with different texts.
    Numbered(t, "End\\E_end%02d.wav", 10, 13, kDrawEnd);
    Scores(t);
    // Clubs and players come from the context, so their lists have to be filled before this
    // generator runs; an empty list simply adds no takes.
    Welcomes(t, ctx.spokenClubs);
    PlayerNames(t, ctx.spokenPlayers);
    // Has to come last, since it works on the list as it stands at this moment; takes added after
    // it would not be written.
    WriteSpokenTakes(ctx, t);
}

}  // namespace demo
