// Writes the save files of tests/state/corpus that the codec's tests compare its bytes with, using
// Mono's BinaryFormatter on classes shaped as the game's two records (Debian's mono-mcs, mono-runtime):
//   mcs -out:Vorlans.exe tools/corpus/WriteCorpus.cs && mono Vorlans.exe tests/state/corpus
// The program's name makes the library "Vorlans, Version=1.0.0.0, ..." that the game writes too.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class VorlanInfo {
    public string Class;
    public int Power;
}

[Serializable]
public class Player {
    public int GameType;
    public int MapNum = 1;
    public List<VorlanInfo> Vorlans = new List<VorlanInfo>();
    public int Seed;
    public string MapName = "Unknown";
    public string debug = "";
    public void Add(string c, int p) { Vorlans.Add(new VorlanInfo { Class = c, Power = p }); }
}

[Serializable]
public class PlayerMeta {
    public bool CompletedTutorial;
    public bool CompletedCampaign;
    public int BestAdventureMap;
    public int BestStoryMap;
    public float MusicVolume = 1.0f;
    public float SoundEffVol = 1.0f;
}

public static class WriteCorpus {
    static void Write(string dir, string name, object graph) {
        using (var f = File.Create(Path.Combine(dir, name))) new BinaryFormatter().Serialize(f, graph);
    }
    public static void Main(string[] args) {
        string dir = args[0];
        Write(dir, "run-mono-default.vl", new Player());
        var two = new Player { MapNum = 5, Seed = 123, MapName = "Pastoral", debug = "dbg" };
        two.Add("ranger", 3);
        two.Add("knight", 4);
        Write(dir, "run-mono-two.vl", two);
        var cleared = new Player { GameType = 1, MapNum = 10, Seed = 999 };
        for (int i = 0; i < 5; ++i) cleared.Add("knight", i);
        cleared.Vorlans.Clear();
        cleared.Add("cleric", 7);
        cleared.Add("cleric", 7);
        Write(dir, "run-mono-cleared.vl", cleared);
        Write(dir, "meta-mono-default.vl", new PlayerMeta());
        Write(dir, "meta-mono-custom.vl", new PlayerMeta {
            CompletedTutorial = true, BestAdventureMap = 12, BestStoryMap = 16, MusicVolume = 0.25f, SoundEffVol = 0.5f });
    }
}
