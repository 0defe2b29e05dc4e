// The sound library: sound effects loaded whole, music played from its file, on the default output.
#pragma once

#include "platform/types.h"

using HSAMPLE = DWORD;
using HCHANNEL = DWORD;
using HSTREAM = DWORD;

// Flag of samples and streams: play looped.
constexpr DWORD BASS_SAMPLE_LOOP = 4;
// Configuration option: the volume of every stream, 0-100.
constexpr DWORD BASS_CONFIG_GVOL_STREAM = 5;

// A sample's record; freq, volume, pan, flags and max are the defaults of its later plays,
// the other fields are kept as written.
struct BASS_SAMPLE {
    DWORD freq;     // playback rate in Hz, 100-100000
    DWORD volume;   // 0-100
    int pan;        // -100 left to 100 right: a balance, the far side lowered to silence at the end
    DWORD flags;    // BASS_SAMPLE_LOOP
    DWORD length;   // length in bytes of 16-bit frames
    DWORD max;      // simultaneous plays
    DWORD mode3d;
    float mindist;
    float maxdist;
    DWORD iangle;
    DWORD oangle;
    DWORD outvol;
    DWORD vam;
    DWORD priority;
};

// Starts device 1 (the default output) at the given mixing rate; FALSE for any other device,
// when started already, or when there is no output (scripted: "BASS_Init").
BOOL BASS_Init(int device, DWORD freq, DWORD flags, HWND window, const void* clsid);
// Frees every sample and stream and closes the device; FALSE when it was not started.
BOOL BASS_Free();
// Selects the device for the calls that follow: TRUE for device 1 while it is started.
BOOL BASS_SetDevice(DWORD device);
// Sets BASS_CONFIG_GVOL_STREAM (0-100) and returns it; (DWORD)-1 for any other option or value.
DWORD BASS_SetConfig(DWORD option, DWORD value);
// Resumes all output after BASS_Pause.
BOOL BASS_Start();
// Holds all output, samples and streams alike, until BASS_Start.
BOOL BASS_Pause();
// Refills the streams' buffers; every other call does it too. Call it once a frame.
BOOL BASS_Update();

// Loads a whole WAV, OGG or MP3 file (mem FALSE, offset and length 0); 0 when it cannot, or
// when its rate lies outside 100-100000 Hz. A file of more than two channels plays as stereo.
HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD max, DWORD flags);
// Reads and writes the sample's record (see BASS_SAMPLE).
BOOL BASS_SampleGetInfo(HSAMPLE handle, BASS_SAMPLE* info);
BOOL BASS_SampleSetInfo(HSAMPLE handle, const BASS_SAMPLE* info);
// Plays the sample once more with its record's defaults; the new channel, or 0.
HCHANNEL BASS_SamplePlay(HSAMPLE handle);

// Opens a file stream (mem FALSE, offset and length 0); it plays from the file through a few buffers.
HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, DWORD offset, DWORD length, DWORD flags);
// Plays the stream: on from where it stopped, or from the start when flush is TRUE
// (a stream that played to its end starts again); BASS_SAMPLE_LOOP in flags loops it.
BOOL BASS_StreamPlay(HSTREAM handle, BOOL flush, DWORD flags);
// Stops and frees the stream.
BOOL BASS_StreamFree(HSTREAM handle);

// Pause, resume and stop a channel or stream, or every channel of a sample; a stopped stream keeps its place.
BOOL BASS_ChannelPause(DWORD handle);
BOOL BASS_ChannelResume(DWORD handle);
BOOL BASS_ChannelStop(DWORD handle);
// A channel's or stream's rate in Hz, volume 0-100 and pan -100..100; null pointers are skipped.
BOOL BASS_ChannelGetAttributes(DWORD handle, DWORD* freq, DWORD* volume, int* pan);
// Sets them: freq 100-100000 (0 the file's rate, -1 unchanged), volume 0-100 (-1 unchanged),
// pan -100..100 (-101 unchanged). FALSE, changing nothing, when a value is out of range.
BOOL BASS_ChannelSetAttributes(DWORD handle, int freq, int volume, int pan);
