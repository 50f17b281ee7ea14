// The help file's topics as the programs reach them: a window's help context opens a topic,
// a control's help id shows a popup text. Generated from tarnw/help/tarnw_help.txt by the
// build (make_help.cpp), beside the help file tarnw.rtf. Portable.
#pragma once
#include <cstddef>

struct HelpTopic {
  const char* key;
  const char* heading;  // stands as a paragraph of its own only here and in the contents
};

struct HelpContext {
  unsigned long id;
  size_t topic;  // index into kHelpTopics
};

struct HelpControl {
  unsigned long id;
  size_t topic;
  const char* popup;  // the text of the control's popup, also a paragraph of its topic
};

extern const HelpTopic kHelpTopics[];
extern const size_t kHelpTopicCount;
extern const size_t kHelpContentsTopic;  // the first topic of the file
extern const HelpContext kHelpContexts[];
extern const size_t kHelpContextCount;
extern const HelpControl kHelpControls[];
extern const size_t kHelpControlCount;

// The topic of a help context; null for a context the help does not know.
const HelpTopic* HelpTopicOfContext(unsigned long context);
// The popup text of a control's help id; null when there is none.
const char* HelpPopupOfControl(unsigned long helpId);
