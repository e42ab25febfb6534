# The phone's library must show the host exactly its load hook and the native methods of the host classes.
set(expected
    JNI_OnLoad
    Java_com_common_android_LaunchActivity_nativeFinalize
    Java_com_common_android_LaunchActivity_nativeInit
    Java_com_common_android_LaunchActivity_nativeSetAssetRoot
    Java_com_common_android_PetHouseRenderer_nativeBackKey
    Java_com_common_android_PetHouseRenderer_nativeInit
    Java_com_common_android_PetHouseRenderer_nativeOnPause
    Java_com_common_android_PetHouseRenderer_nativeOnResume
    Java_com_common_android_PetHouseRenderer_nativeOnSurfaceChanged
    Java_com_common_android_PetHouseRenderer_nativeRender
    Java_com_common_android_PetHouseRenderer_nativeTouchesBegin
    Java_com_common_android_PetHouseRenderer_nativeTouchesCancel
    Java_com_common_android_PetHouseRenderer_nativeTouchesEnd
    Java_com_common_android_PetHouseRenderer_nativeTouchesMove
    Java_com_common_android_jni_QVSystemFunction_nativeDestroy
    Java_com_common_android_jni_QVSystemFunction_nativeInit
    Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativeNegativeClicked
    Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativePositiveClicked
    Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativedestory
    Java_com_org_kestrow_extentionfunc_ExtentionFunc_nativeinit)

execute_process(COMMAND "${NM}" -D --defined-only --format=posix "${LIBRARY}" RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "cannot list the names of ${LIBRARY}: ${errors}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(exported "")
foreach(line ${lines})
  string(REGEX MATCH "^[^ ]+" name "${line}")
  list(APPEND exported "${name}")
endforeach()
list(SORT exported)
list(SORT expected)
if(NOT exported STREQUAL expected)
  set(extra ${exported})
  list(REMOVE_ITEM extra ${expected})
  set(missing ${expected})
  list(REMOVE_ITEM missing ${exported})
  list(LENGTH exported count)
  message(FATAL_ERROR "${count} exported names; not entry points: ${extra}; entry points missing: ${missing}")
endif()
