/*
 * Scans the generated tables from the start for an id; the first match wins, and an unknown id
 * gives null.
 */
#include "help_topics.h"

const HelpTopic* HelpTopicOfContext(unsigned long context) {
  for (size_t i = 0; i < kHelpContextCount; ++i)
    if (kHelpContexts[i].id == context) return &kHelpTopics[kHelpContexts[i].topic];
  return nullptr;
}

const char* HelpPopupOfControl(unsigned long helpId) {
  for (size_t i = 0; i < kHelpControlCount; ++i)
    if (kHelpControls[i].id == helpId) return kHelpControls[i].popup;
  return nullptr;
}
