/*
 * Cancels this object's running routines and records the drop in isDropped.
 */
#include "ads/AppOpenAdsManager.h"

void AppOpenAdsManager::DropShowAOA() {
  StopAllRoutines();
  isDropped = true;
}
