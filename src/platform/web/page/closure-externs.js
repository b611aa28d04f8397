/**
 * @fileoverview The names the page (index.html), its tests and the game's compiled script share:
 * the minifier keeps them as they are.
 * @externs
 */
/** @record */
function VorlansPage() {}
VorlansPage.prototype.vorlans;
VorlansPage.prototype.game;
VorlansPage.prototype.firstFrameAt;
VorlansPage.prototype.flushes;
VorlansPage.prototype.flushing;
VorlansPage.prototype.reply;
VorlansPage.prototype.onFirstFrame;
VorlansPage.prototype.onReady;
VorlansPage.prototype.ready;
VorlansPage.prototype.onFailed;
VorlansPage.prototype.onEnded;
VorlansPage.prototype.boot;
VorlansPage.prototype.mountSaves;
VorlansPage.prototype.flush;
VorlansPage.prototype.save;
VorlansPage.prototype.probe;
VorlansPage.prototype.cellPoint;
VorlansPage.prototype.buttonPoint;
VorlansPage.prototype.textBox;
VorlansPage.prototype.interfaceOnShow;
VorlansPage.prototype.started;
VorlansPage.prototype.firstFrame;
VorlansPage.prototype.ended;
VorlansPage.prototype.failed;
VorlansPage.prototype.guardBack;
VorlansPage.prototype.audio;
VorlansPage.prototype.context;
VorlansPage.prototype.out;
VorlansPage.prototype.clips;
VorlansPage.prototype.voices;
VorlansPage.prototype.clip;
VorlansPage.prototype.play;
VorlansPage.prototype.stop;
VorlansPage.prototype.volume;
VorlansPage.prototype.hide;
VorlansPage.prototype.start;
VorlansPage.prototype.loop;
VorlansPage.prototype.node;
VorlansPage.prototype.gain;
VorlansPage.prototype.samples;
VorlansPage.prototype.rate;
VorlansPage.prototype.buffer;
VorlansPage.prototype.queue;
VorlansPage.prototype.ahead;
VorlansPage.prototype.bytes;
VorlansPage.prototype.streamed;
VorlansPage.prototype.nodes;
// Read from JSON: the game's replies, and the save journal kept in localStorage by every build.
VorlansPage.prototype.stays;
VorlansPage.prototype.n;
VorlansPage.prototype.files;
