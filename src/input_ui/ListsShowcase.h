// A test screen with the list components (`--test-scene lists`): a carousel of six cards, a
// static list of seven rows and a tabbed screen with a list tab, a notebook tab and a locked tab.
#pragma once

class ListsShowcase {
public:
    // Builds the screen in the active scene: a UI root of 720 virtual pixels' height and the panel
    // manager; the tabbed screen is opened on its notebook tab. Keys: Left and Right page the
    // carousel, Up and Down the static list, Q and E (or Page Up and Page Down) switch tabs,
    // Backspace closes the tabbed screen and O opens it again; cards can be dragged and clicked,
    // rows, page buttons and tab headers clicked.
    static void Build();
};
