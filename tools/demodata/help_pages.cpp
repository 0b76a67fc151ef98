// The help pages (KALDEXA\*.htm): a short text about each screen of the
// game in the small HTML subset the help pop-up reads, two of them with the
// drawings of KALDEXA\DIBUJOS.
#include <fstream>
#include <stdexcept>
#include <string>

#include "demodata.h"

namespace {

// Turns a fixed table of texts into one small HTML file per entry. The generator at the end walks
// the table, wraps each entry in the same shell of title, main heading and closing tag, asks the
// context for the output path and writes the bytes there. Nothing is carried from one page to the
// next, so a page can be added, dropped or moved by editing the table alone. The first file found
// to have failed ends the run with an exception.
struct Page {
    // Bare file name, which the generator puts after the folder: "kx5majuv.htm" becomes
    // "KALDEXA\kx5majuv.htm". It has to be unique in the table, because opening a file for output
    // empties it, and a second entry of the same name would replace the first page.
    const char* file;
    // Goes into the page twice, as TITLE and as H1, which is why the bodies start their own
    // headings at H2. It need not be unique: "JOB OFFERS" and "STATISTICS" each head two pages.
    const char* title;
    // Markup copied as it stands, with no escaping, so a less-than sign in the text would reach
    // the reader as the start of a tag. Adjacent literals are joined with nothing between them,
    // hence the space at the end of a piece that breaks between two words. A backslash in an image
    // path is doubled here and single in the file. The pound sign is the one byte A3; a hex escape
    // swallows every hex digit after it, so the next character must not be one (there it is a
    // closing bracket).
    const char* body;
};

// Every page: a title, a heading, then the text.
constexpr Page kPages[] = {
    {"GENERAL.HTM", "VARDOLIN 98",
     "<P>You are the manager of a football club. Each week you pick the team, set the tactics, deal with "
     "transfers and keep the board and the supporters happy. When your club plays, the game stops and hands "
     "the club over to you.</P>"
     "<P><IMG SRC=\"KALDEXA\\DIBUJOS\\campo.bmp\"></P>"
     "<H2>Moving around</H2>"
     "<P>Every screen has a <B>RETURN</B> button at the bottom right that takes you back to the manager menu. "
     "Move the pointer to the top edge of a screen and the option bar slides down with the sound options and, "
     "on the club's screens, the match options.</P>"
     "<H2>The week</H2>"
     "<P>When you are ready, press <B>CONTINUE</B> in the manager menu. The days are played until your club's "
     "next match: league matches, cup ties and friendlies.</P>"
     "<HR>"
     "<H3>Money</H3>"
     "<P>Amounts are shown in pounds (\xA3). Wages are paid every week; gate money, television and "
     "sponsors bring money in.</P>"
     "<TAB>Keep an eye on the bank balance: a club that stays in the red for weeks worries its directors.</P>"
     "<H3>Competitions</H3>"
     "<P>The Galdern League and its three divisions, the F.A. Cup, the Coca-Cola Cup, the Charity Shield and "
     "the European cups.</P><P><IMG SRC=\"KALDEXA\\DIBUJOS\\copa.bmp\"></P>"
     "<P>Good luck, and enjoy the season!</P>"},
    {"kx5mepri.htm", "START MENU",
     "<P>Choose a league mode to begin. In <B>Zuroriv Ivized</B> you pick any club and run it. In "
     "<B>Dedarudovi League</B> you start at the bottom and climb with the job offers you earn.</P>"
     "<P>You can also load a saved game or leave the program from here.</P>"},
    {"kx5manme.htm", "MANAGER MENU",
     "<P>The manager menu is the heart of the game: from here every screen of your club is one click away.</P>"
     "<P>The buttons lead to the squad, tactics, transfers, staff, finances, ground and the league and cup "
     "tables. <B>CONTINUE</B> plays on to the next match day.</P>"},
    {"kx5maseq.htm", "TEAM SELECTION",
     "<P>Type your name, then choose a country, a league and a club. The club's data shows its squad strength, "
     "its ground and the money it has.</P>"},
    {"kx5profe.htm", "JOB OFFERS",
     "<P>A new season brings new offers. Accept one to move to that club, or stay where you are.</P>"},
    {"kx5proma.htm", "JOB OFFERS",
     "<P>Choose the club that gives you your first job. Stronger clubs will call once your record grows.</P>"},
    {"kx5prinf.htm", "MANAGER HISTORY",
     "<P>Your career season by season: the clubs you managed, where they finished and what they won.</P>"},
    {"kx5fitem.htm", "END OF SEASON",
     "<P>The season is over. The directors give their verdict on the objective they set you, and the "
     "supporters theirs.</P>"},
    {"kx5mafic.htm", "TRANSFER MARKET",
     "<P>The players on the transfer list, by position. Select a player to see his card and make an offer. "
     "The market closes on 20 March and opens again on 30 June.</P>"},
    {"kx5maofe.htm", "FOREIGN MARKET",
     "<P>Players of clubs abroad. Remember the limit of six players from outside the E.U. in a squad.</P>"},
    {"manestof.htm", "CURRENT OFFERS",
     "<P>The offers you have made and how the clubs and the players have answered them.</P>"},
    {"kx5majuv.htm", "YOUTH TEAM",
     "<P>Your youth players. Promote the best to the first team, or let them go. A good youth manager brings "
     "more young talent each season.</P>"},
    {"kx5masec.htm", "SCOUTS",
     "<P>Send your scout to look for players with the qualities you need. After a few weeks he reports what he "
     "has found.</P>"},
    {"kx5macaj.htm", "FINANCES",
     "<P>Income and spending week by week: gate money, television, sponsors, wages, loans and works at the "
     "ground.</P>"},
    {"kx5madec.htm", "THE BOARD",
     "<P>The directors' and the supporters' confidence in you. Meet the objective of the season to keep them "
     "on your side.</P>"},
    {"kx5maemp.htm", "STAFF",
     "<P>Trainers, physiotherapists, scouts and the rest of your staff. Better staff cost more but make a "
     "difference.</P>"},
    {"kx5maent.htm", "TRAINING",
     "<P>Set what each player trains on. Too much hard work tires players out before a match.</P>"},
    {"kx5males.htm", "INJURIES",
     "<P>Who is injured and for how many weeks. Good physiotherapists shorten the time out.</P>"},
    {"kx5maseg.htm", "INSURANCE",
     "<P>Insure your players against injuries. The premium depends on the player's value and the cover "
     "chosen.</P>"},
    {"kx5masta.htm", "THE GROUND",
     "<P>Seats, standing places, facilities and ticket prices. Building works take weeks and cost money, "
     "but bring bigger crowds.</P>"},
    {"kx5matac.htm", "TACTICS",
     "<P>Place your players on the pitch and set how the team plays. Save your favourite tactics to use "
     "them again.</P><P><IMG SRC=\"KALDEXA\\DIBUJOS\\campo.bmp\"></P>"},
    {"kx5malin.htm", "LINE-UP",
     "<P>Pick the eleven players who start and the substitutes. Players numbered 1 to 11 take the field.</P>"},
    {"kx5maver.htm", "THE RIVAL",
     "<P>Your next opponent's squad and line-up: study them before the match.</P>"},
    {"kx5mapla.htm", "SQUAD",
     "<P>Every player of your club with his bars, fitness and form. PARAMETERS shows the figures, RATING the "
     "stars.</P>"},
    {"kx5pamar.htm", "MARKINGS",
     "<P>Put one of your players on each dangerous opponent.</P>"},
    {"kx5pamit.htm", "MATCH REPORT",
     "<P>How the match went: goals, cards, injuries and the players' ratings.</P>"},
    {"kx5macal.htm", "THE CALENDAR",
     "<P>Every match day of the season for the league and the cups.</P>"},
    {"kx5macla.htm", "LEAGUE TABLES",
     "<P>The four divisions. The top places go up, the bottom ones go down, and the places in between "
     "decide the play-offs.</P>"},
    {"kx5macol.htm", "COMPETITIONS",
     "<P>The clubs that take part in each competition of the season.</P>"},
    {"kx5maest.htm", "STATISTICS",
     "<P>Figures of the season for the clubs: goals, wins, crowds.</P>"},
    {"kx5paest.htm", "STATISTICS",
     "<P>Figures of the season for the players.</P>"},
    {"kx5magol.htm", "GOAL SCORERS",
     "<P>The leading goal scorers of each competition.</P>"},
    {"kx5mares.htm", "RESULTS",
     "<P>The results of every round, and the ones still to be played.</P>"},
    {"kx5filig.htm", "CHAMPIONS",
     "<P>Who won what this season: the league champions, the cup winners and the relegated clubs.</P>"},
    {"mancompe.htm", "TEAMS IN CHAMPIONSHIPS",
     "<P>The clubs of each championship this season.</P>"},
};

}  // namespace

// Writes the pages in table order. Pages finished before a failure stay on disk, since nothing
// here removes them.
DEMODATA_GENERATOR(help_pages) {
    for (const Page& page : kPages) {
        // The explicit std::string makes the first plus a string operation, as two character
        // pointers cannot be added. For "THE RIVAL" the result is a TITLE line and an H1 line with
        // that same text, then the body, then the closing tag, each ended by CR LF.
        const std::string html = std::string("<HTML><TITLE>") + page.title + "</TITLE>\r\n<H1>" + page.title +
                                 "</H1>\r\n" + page.body + "\r\n</HTML>\r\n";
        // Needs its std::string for the same reason. The separator is a backslash, and ctx.PathFor
        // turns this name into the path that is opened below and quoted in the error.
        const std::string path = ctx.PathFor(std::string("KALDEXA\\") + page.file);
        // Binary mode, because the text already holds CR LF: text mode on Windows would expand
        // each LF again and give CR CR LF. A failed open does not throw; it only marks the stream
        // as failed.
        std::ofstream out(path, std::ios::binary);
        // Does nothing on a stream that failed to open, so no separate test is needed before it.
        out << html;
        // Turns a failed open, or a write error the stream has noted by now, into an exception
        // that names the path.
        if (!out) throw std::runtime_error("cannot write " + path);
    }
}
